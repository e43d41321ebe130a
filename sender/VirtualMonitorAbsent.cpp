#include "VirtualMonitor.h"

#include "QsLog.h"

// This build has no virtual-monitor driver client: there is never a monitor, so the
// sender mirrors the main screen.

int createVirtualMonitor()
{
    QLOG_INFO() << "createVirtualMonitor: no virtual-monitor driver on this system";
    return -1;
}

int destroyVirtualMonitor()
{
    return 0;
}

int fitVirtualMonitorResolution(int, int)
{
    return 0;
}

void extendDesktopToVirtualMonitor()
{
}

void findVirtualMonitorRect(int *width, int *height, int *x, int *y)
{
    for (int *value : { width, height, x, y }) {
        if (value)
            *value = 0;
    }
}

bool isVirtualMonitorPrimaryOrAbsent()
{
    return true;
}

IScreenGrabber *createExtendScreenGrabber()
{
    return nullptr;
}
