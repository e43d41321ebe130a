#pragma once

class IScreenGrabber;
struct MonitorDevice;

// The virtual monitor that extends the desktop in extend-screen mode, as the video sender
// and the grabbers use it. One device per process.

// Opens and plugs in the process's virtual monitor: 0, or -1 when there is none.
int createVirtualMonitor();
// Cancels any wait on the monitor and closes it; 0. Only once no grabber uses it any more.
int destroyVirtualMonitor();
// Cancels a wait on the current monitor's next picture; 0.
int cancelVirtualMonitorWait();
// Chooses and applies a monitor resolution for a picture of width x height; 0.
int fitVirtualMonitorResolution(int width, int height);
// Applies one resolution: 0, or -1 when the monitor is not in the display configuration.
int setVirtualMonitorResolution(int width, int height);
// Extends the desktop topology to the monitor just created.
void extendDesktopToVirtualMonitor();
// Size and desktop position of the monitor; zeros when it is absent.
void findVirtualMonitorRect(int *width, int *height, int *x, int *y);
// True when the monitor is missing or sits at the primary screen's top-left corner.
bool isVirtualMonitorPrimaryOrAbsent();
// The process's monitor device, null when there is none.
MonitorDevice *currentVirtualMonitor();
// A grabber of the monitor's frames while the monitor exists, otherwise null.
IScreenGrabber *createExtendScreenGrabber();
