#pragma once

// Client of the virtual display driver that makes the extend-screen monitor: open the driver's
// device, plug the monitor in and out, wait for each new picture of it (and cancel that wait),
// close the device, and ask whether the driver is there. Exported by these undecorated names.

struct MonitorDevice;

// Where the last picture lies: read-only, inside the driver's shared section.
struct MonitorImageInfo {
    int width;
    int height;
    int pitch;
    const unsigned char *pixels;
};

extern "C" {

// 1 when a device can be opened (it is closed again at once), else 0.
int isMonitorDriverReady();
// A new device, or null when the driver is not there.
MonitorDevice *CreateMonitorDevice();
// 0 plugged in and seen in the display configuration; 1 failed; 3 null device.
int PlugInMonitor(MonitorDevice *device);
// 0 done; 1 failed; 3 null device.
int PlugOutMonitor(MonitorDevice *device);
// Blocks until the driver has a picture: 0 a picture; 1 error; 2 no picture; 3 a null
// argument; 4 the wait was cancelled.
int WaitforMonitorImage(MonitorDevice *device, MonitorImageInfo *info);
// Ends a wait in progress on any thread, without the device's lock; 0, or 3 for a null device.
int CancelWaitMonitorImage(MonitorDevice *device);
// 0, or 3 for a null device. No thread may be inside another call on it.
int DestroyMonitorDevice(MonitorDevice *device);
}

// Plug-in waits this long for the monitor to show up in the display configuration.
constexpr int MonitorPlugInTimeoutMs = 2000;

// Whether the display configuration lists the virtual monitor, and whether its path is active;
// false when the configuration cannot be read.
bool scanVirtualMonitorPath(bool *found, bool *active);
