#pragma once

#include "DisplayConfiguration.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace corvane::platform::x11 {

// One output of the X server's RandR configuration: a monitor connector and, while it is
// part of the desktop (driven by a CRTC), where it sits.
struct RandrOutput {
    std::string name;
    bool connected = false;
    bool active = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Every output; false when there is no X server or it lacks RandR 1.2.
bool randrOutputs(Display *display, std::vector<RandrOutput> *outputs);
// Gives an active output a mode of that size, growing the screen when the server allows it.
DisplayChangeResult setRandrOutputMode(Display *display, const std::string &name, int width, int height);
// Drives every connected output that is not part of the desktop yet, right of the others, in
// its preferred mode; false when that is refused.
bool extendRandrOutputs(Display *display);

} // namespace corvane::platform::x11
