#include "DesktopGeometry.h"

#include "X11Handles.h"
#include "X11LayoutWatch.h"

namespace corvane::platform {

QSize windowClientSize(NativeWindow window)
{
    Display *display = x11::threadDisplay();
    if (!display)
        return {};
    // The desktop window's client area is the primary screen.
    if (window == 0)
        return primaryScreenSize();
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes) || x11::takeLastError())
        return {};
    return QSize(attributes.width, attributes.height);
}

QSize primaryScreenSize()
{
    const QList<QRect> screens = screenGeometries();
    return screens.isEmpty() ? QSize() : screens.first().size();
}

QList<QRect> screenGeometries()
{
    x11::X11LayoutWatch *watch = x11::threadLayoutWatch();
    return watch ? watch->monitors() : QList<QRect>();
}

} // namespace corvane::platform
