#pragma once

#include <string>

namespace corvane::platform {

// The folder whose entries are the present USB devices ("/sys/bus/usb/devices"); tests point
// it at a tree of their own.
std::string usbDevicesRoot();
void setUsbDevicesRoot(const std::string &folder);

} // namespace corvane::platform
