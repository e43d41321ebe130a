#pragma once

#include <string>
#include <vector>

namespace corvane::platform {

// A display path of the desktop configuration and the monitor at its end.
struct DisplayPathInfo {
    std::string monitorFriendlyName;
    bool active = false;
};

// A display device with its current mode and desktop position.
struct DisplayDeviceInfo {
    std::string deviceName;
    std::string deviceString;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

enum DisplayChangeResult { DisplayChangeSuccessful = 0, DisplayChangeFailed = -1, DisplayChangeBadMode = -2 };

// Every display path; false when the configuration cannot be read.
bool queryDisplayPaths(std::vector<DisplayPathInfo> *paths);
std::vector<DisplayDeviceInfo> displayDevices();
// Stores and applies a new mode for one device.
DisplayChangeResult changeDisplayMode(const std::string &deviceName, int width, int height);
// Extends the desktop over every connected monitor; false when that cannot be done here.
bool extendDesktopTopology();

} // namespace corvane::platform
