#include "VirtualMonitor.h"

#include "DisplayConfiguration.h"
#include "MonitorDriverApi.h"
#include "QsLog.h"
#include "desktop_excapture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>

namespace {

const char *const MonitorDeviceString = "Plovex Virtual Monitor Assistant V4";

struct MonitorMode {
    int width;
    int height;
};

// Largest first: the first that fits the receiver's picture wins.
const MonitorMode virtualMonitorModes[] = {
    { 3840, 2160 }, { 3840, 1080 }, { 2880, 1620 }, { 2560, 1600 }, { 2560, 1440 }, { 2400, 1350 },
    { 2048, 1536 }, { 1920, 1440 }, { 1920, 1200 }, { 1920, 1080 }, { 1680, 1050 }, { 1600, 1200 },
    { 1600, 1024 }, { 1600, 900 }, { 1440, 900 }, { 1366, 768 }, { 1360, 768 }, { 1280, 1024 },
    { 1280, 960 }, { 1280, 800 }, { 1280, 768 }, { 1280, 720 }, { 1152, 864 }, { 1024, 768 },
};

std::atomic<MonitorDevice *> g_currentVirtualMonitor { nullptr };

bool findMonitorDevice(corvane::platform::DisplayDeviceInfo *found)
{
    bool any = false;
    for (const auto &device : corvane::platform::displayDevices()) {
        if (device.deviceString == MonitorDeviceString) {
            *found = device;
            any = true;
        }
    }
    return any;
}

} // namespace

MonitorDevice *currentVirtualMonitor()
{
    return g_currentVirtualMonitor.load();
}

int createVirtualMonitor()
{
    QLOG_DEBUG() << "Create monitor  begin ";
    QElapsedTimer timer;
    timer.start();
    MonitorDevice *device = CreateMonitorDevice();
    if (device && PlugInMonitor(device) == 0) {
        g_currentVirtualMonitor.store(device);
        QLOG_DEBUG().nospace() << "Create monitor success waste time: " << timer.elapsed();
        return 0;
    }
    if (device)
        DestroyMonitorDevice(device);
    g_currentVirtualMonitor.store(nullptr);
    QLOG_DEBUG().nospace() << "Create monitor failed waste time: " << timer.elapsed();
    return -1;
}

int destroyVirtualMonitor()
{
    if (MonitorDevice *device = g_currentVirtualMonitor.exchange(nullptr)) {
        CancelWaitMonitorImage(device);
        DestroyMonitorDevice(device);
    }
    return 0;
}

int cancelVirtualMonitorWait()
{
    if (MonitorDevice *device = g_currentVirtualMonitor.load())
        CancelWaitMonitorImage(device);
    return 0;
}

int fitVirtualMonitorResolution(int width, int height)
{
    if (width < height) {
        setVirtualMonitorResolution(1080, 1920);
        return 0;
    }
    for (const MonitorMode &mode : virtualMonitorModes) {
        if (mode.width <= width && mode.height <= height) {
            setVirtualMonitorResolution(mode.width, mode.height);
            break;
        }
    }
    return 0;
}

int setVirtualMonitorResolution(int width, int height)
{
    QLOG_DEBUG().nospace() << "SetMonitorResolution: " << width << " x " << height;
    corvane::platform::DisplayDeviceInfo device;
    if (!findMonitorDevice(&device)) {
        QLOG_DEBUG() << "SetMonitorResolution failed!";
        return -1;
    }
    QLOG_DEBUG().nospace() << "cur resolution:   " << device.width << " x " << device.height;
    if (device.width == width && device.height == height)
        return 0;
    const int result = corvane::platform::changeDisplayMode(device.deviceName, width, height);
    if (result != corvane::platform::DisplayChangeSuccessful)
        QLOG_DEBUG().nospace() << "SetMonitorResolution failed!" << result;
    else
        QLOG_DEBUG() << "SetMonitorResolution success ";
    return 0;
}

void extendDesktopToVirtualMonitor()
{
    corvane::platform::extendDesktopTopology();
}

void findVirtualMonitorRect(int *width, int *height, int *x, int *y)
{
    corvane::platform::DisplayDeviceInfo device;
    const bool found = findMonitorDevice(&device);
    const int values[] = { found ? device.width : 0, found ? device.height : 0, found ? device.x : 0,
        found ? device.y : 0 };
    int *outputs[] = { width, height, x, y };
    for (int i = 0; i < 4; ++i) {
        if (outputs[i])
            *outputs[i] = values[i];
    }
}

bool isVirtualMonitorPrimaryOrAbsent()
{
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    findVirtualMonitorRect(&width, &height, &x, &y);
    if (width <= 0 || height <= 0)
        return true;
    QPoint primaryTopLeft;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::primaryScreen())
        primaryTopLeft = QGuiApplication::primaryScreen()->geometry().topLeft();
    return QPoint(x, y) == primaryTopLeft;
}

IScreenGrabber *createExtendScreenGrabber()
{
    MonitorDevice *device = g_currentVirtualMonitor.load();
    return device ? new desktop_excapture(device) : nullptr;
}
