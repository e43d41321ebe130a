#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace corvane::platform::x11 {

struct DisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct XFreeDeleter {
    void operator()(void *data) const { XFree(data); }
};
template <typename T> using XFreePtr = std::unique_ptr<T, XFreeDeleter>;

// A connection of one's own (null without an X server). X errors never end the process:
// they are recorded for the calling thread and read with takeLastError().
DisplayPtr openDisplay();
// One connection per thread, closed when the thread ends; for short queries.
Display *threadDisplay();
// The last X error code seen by this thread (0 for none), cleared by reading.
int takeLastError();

} // namespace corvane::platform::x11
