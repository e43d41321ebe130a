#pragma once

#include <QtGlobal>

namespace corvane::platform {

// Asks the window manager to keep a top-level window above all others, or to stop doing
// so, without moving, resizing or re-creating it. The handle is the native window. False
// where no window system takes the request (no X server, no such window).
bool setKeptAbove(quintptr window, bool above);

} // namespace corvane::platform
