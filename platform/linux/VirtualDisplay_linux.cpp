#include "DisplayConfiguration.h"
#include "VirtualDisplayDriver.h"
#include "linux/SimulatedMonitorDriver.h"

#include <QDebug>

// The virtual display driver and the display configuration it joins exist on Linux only as the
// simulated driver, in a process that installed it; without it there is no such monitor.

namespace corvane::platform {

DriverOpenResult openVirtualDisplayDriver(const std::string &interfaceClass,
    std::unique_ptr<VirtualDisplayDriverHandle> *handle)
{
    handle->reset();
    const auto driver = SimulatedMonitorDriver::installed();
    if (!driver || interfaceClass != SimulatedMonitorDriver::InterfaceClass)
        return DriverOpenResult::NotPresent;
    *handle = driver->open();
    return *handle ? DriverOpenResult::Opened : DriverOpenResult::OpenFailed;
}

bool queryDisplayPaths(std::vector<DisplayPathInfo> *paths)
{
    paths->clear();
    const auto driver = SimulatedMonitorDriver::installed();
    return driver ? driver->queryPaths(paths) : true;
}

std::vector<DisplayDeviceInfo> displayDevices()
{
    const auto driver = SimulatedMonitorDriver::installed();
    return driver ? driver->devices() : std::vector<DisplayDeviceInfo>();
}

DisplayChangeResult changeDisplayMode(const std::string &deviceName, int width, int height)
{
    const auto driver = SimulatedMonitorDriver::installed();
    return driver ? driver->changeMode(deviceName, width, height) : DisplayChangeFailed;
}

bool extendDesktopTopology()
{
    const auto driver = SimulatedMonitorDriver::installed();
    if (!driver) {
        qDebug("extendDesktopTopology: no virtual display driver on this system");
        return false;
    }
    return driver->extend();
}

} // namespace corvane::platform
