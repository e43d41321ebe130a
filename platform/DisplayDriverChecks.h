#pragma once

#include <cstddef>
#include <functional>

// What the program asks before it offers the extended-screen mode: whether the remote-input
// service is installed, whether this system's virtual-monitor layer can extend the screen,
// and whether the virtual monitor device is present, found in a text report of the present
// devices of one device class.

namespace corvane::platform {

// Device classes of the report, by index.
enum class DeviceClass { Mouse = 0, System = 1, Usb = 2, Net = 3, Keyboard = 4, Media = 5 };

// Results of queryDeviceClassInfo besides 0 (every read succeeded) and the system error
// code of the last read that failed (ENOBUFS when the buffer was too small for the report).
constexpr int kDeviceReportBadArgument = -1; // class index or reserved argument -1
constexpr int kDeviceReportNoBuffer = -2;
constexpr int kDeviceReportUnknownClass = -3; // no class of that index

// Appends the report to the zero-terminated text already in buffer, which holds bufferBytes
// bytes in all: deviceIndex -1 lists the description of every present device of the class,
// one per line; 0 or more describes that one device, one labelled property per line. The text
// is cut where the buffer ends and stays terminated.
int queryDeviceClassInfo(int classIndex, int reserved, int deviceIndex, char *buffer, std::size_t bufferBytes);

// The name under which the virtual monitor appears among the present devices.
constexpr const char *kVirtualMonitorDeviceName = "Plovex Virtual Monitor Assistant V4";
constexpr const char *kRemoteInputServiceName = "TorvikRemoteService";

// Pure: whether a system of this version (build compared by its low 16 bits) can extend the
// screen to a virtual monitor: version 10, build 15063 or later.
bool isWindows10Build15063OrLater(unsigned major, unsigned minor, unsigned build);

// Whether the virtual-monitor layer of this system can extend the screen.
bool isExtendScreenSupported();
// Whether the remote-input service is known to the service manager, in any state.
bool isRemoteServiceInstalled();
// Whether the present devices of the USB class include the virtual monitor.
bool isVirtualMonitorPresent();

// The three checks as the install decision asks them, in order.
struct DriverChecks {
    std::function<bool()> remoteServiceInstalled = isRemoteServiceInstalled;
    std::function<bool()> extendScreenSupported = isExtendScreenSupported;
    std::function<bool()> virtualMonitorPresent = isVirtualMonitorPresent;
};

// Whether the display driver has to be installed before an extended-screen cast: when the
// remote-input service is missing; otherwise, where the screen can be extended, when the virtual
// monitor is absent. A check runs only when the one before it leaves the answer open.
bool isDriverInstallNeeded(const DriverChecks &checks = DriverChecks());

} // namespace corvane::platform
