#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace corvane::platform {

struct X11DisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};
struct X11Free {
    void operator()(void *data) const { XFree(data); }
};

// One connection per user: Xlib connections are not shared between threads.
using X11DisplayPtr = std::unique_ptr<Display, X11DisplayCloser>;
template <typename T> using X11Ptr = std::unique_ptr<T, X11Free>;

inline X11DisplayPtr openX11Display()
{
    return X11DisplayPtr(XOpenDisplay(nullptr));
}

// Origin and size of the primary screen in root-window coordinates (the whole root window
// when no primary output is set).
void primaryScreenGeometry(Display *display, int &x, int &y, int &width, int &height);

} // namespace corvane::platform
