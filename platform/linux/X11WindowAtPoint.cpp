#include "WindowAtPoint.h"

#include "X11Handles.h"

namespace corvane::platform {

namespace {

// The child of the root window that holds window (the window manager's frame around it,
// where there is one); 0 when the window is unknown.
Window topLevelOf(Display *display, Window window, Window root)
{
    while (window && window != root) {
        Window windowRoot = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &windowRoot, &parent, &children, &count) || x11::takeLastError())
            return 0;
        x11::XFreePtr<Window> owned(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

} // namespace

std::optional<bool> windowShownAt(quintptr window, const QPoint &desktopPoint)
{
    Display *display = x11::threadDisplay();
    if (!display || !window)
        return std::nullopt;
    const Window root = DefaultRootWindow(display);
    const Window topLevel = topLevelOf(display, static_cast<Window>(window), root);
    if (!topLevel)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window shown = 0;
    // The root's mapped child that holds the point, topmost first.
    if (!XTranslateCoordinates(display, root, root, desktopPoint.x(), desktopPoint.y(), &x, &y, &shown)
        || x11::takeLastError())
        return std::nullopt;
    return shown == topLevel;
}

} // namespace corvane::platform
