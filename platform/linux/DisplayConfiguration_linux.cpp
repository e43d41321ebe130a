#include "DisplayConfiguration.h"

// Qt before the X headers, whose macros clash with its names.
#include <QDebug>

#include "linux/SimulatedMonitorDriver.h"
#include "linux/X11Handles.h"
#include "linux/X11RandrOutputs.h"

#include <mutex>

// The desktop's display configuration: the X server's RandR outputs, and the simulated display
// driver's monitor where a process installed it (an X server cannot be given a monitor of its
// own making, so that one is listed beside the outputs).

namespace corvane::platform {

namespace {

constexpr const char *RandrDeviceString = "X RandR output";

// The X server's outputs; none, said once, where there is no X server with RandR.
bool xOutputs(std::vector<x11::RandrOutput> *outputs)
{
    if (x11::randrOutputs(x11::threadDisplay(), outputs))
        return true;
    static std::once_flag once;
    std::call_once(once, [] {
        qInfo("Display configuration: unsupported without an X server with RandR 1.2; only the simulated "
              "display driver's monitor is listed");
    });
    return false;
}

} // namespace

bool queryDisplayPaths(std::vector<DisplayPathInfo> *paths)
{
    paths->clear();
    std::vector<x11::RandrOutput> outputs;
    xOutputs(&outputs);
    for (const x11::RandrOutput &output : outputs) {
        if (output.connected)
            paths->push_back(DisplayPathInfo { output.name, output.active });
    }
    const auto driver = SimulatedMonitorDriver::installed();
    return driver ? driver->queryPaths(paths) : true;
}

std::vector<DisplayDeviceInfo> displayDevices()
{
    std::vector<DisplayDeviceInfo> devices;
    std::vector<x11::RandrOutput> outputs;
    xOutputs(&outputs);
    for (const x11::RandrOutput &output : outputs) {
        if (output.active)
            devices.push_back(
                DisplayDeviceInfo { output.name, RandrDeviceString, output.width, output.height, output.x, output.y });
    }
    if (const auto driver = SimulatedMonitorDriver::installed()) {
        const std::vector<DisplayDeviceInfo> simulated = driver->devices();
        devices.insert(devices.end(), simulated.begin(), simulated.end());
    }
    return devices;
}

DisplayChangeResult changeDisplayMode(const std::string &deviceName, int width, int height)
{
    const auto driver = SimulatedMonitorDriver::installed();
    if (driver && deviceName == SimulatedMonitorDriver::DeviceName)
        return driver->changeMode(deviceName, width, height);
    return x11::setRandrOutputMode(x11::threadDisplay(), deviceName, width, height);
}

bool extendDesktopTopology()
{
    std::vector<x11::RandrOutput> outputs;
    const bool randr = xOutputs(&outputs);
    const bool outputsExtended = randr && x11::extendRandrOutputs(x11::threadDisplay());
    const auto driver = SimulatedMonitorDriver::installed();
    const bool simulatedExtended = driver && driver->extend();
    if (!randr && !driver)
        qInfo("extendDesktopTopology: unsupported here: no X server with RandR and no virtual display driver");
    return outputsExtended || simulatedExtended;
}

} // namespace corvane::platform
