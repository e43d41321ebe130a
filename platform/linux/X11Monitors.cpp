/*
 * Turns the X server's monitor list into desktop rectangles and falls back to the root window's
 * size, so the result is empty only for a null display.
 */
#include "X11Monitors.h"

#include "X11Handles.h"

#include <X11/extensions/Xrandr.h>

#include <memory>

namespace corvane::platform::x11 {

QList<QRect> monitorRects(Display *display)
{
    QList<QRect> rects;
    if (!display)
        return rects;
    const Window root = DefaultRootWindow(display);
    int count = 0;
    int eventBase = 0;
    int errorBase = 0;
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        // True asks for active monitors only; the array is one block that XRRFreeMonitors
        // releases. A null result skips the loop and leads to the fallback.
        std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> monitors(
            XRRGetMonitors(display, root, True, &count), &XRRFreeMonitors);
        for (int i = 0; monitors && i < count; ++i) {
            const XRRMonitorInfo &monitor = monitors.get()[i];
            const QRect rect(monitor.x, monitor.y, monitor.width, monitor.height);
            // Monitors A, B and primary C come out as C, A, B.
            if (monitor.primary)
                rects.prepend(rect);
            else
                rects.append(rect);
        }
    }
    if (rects.isEmpty()) {
        const int screen = DefaultScreen(display);
        rects.append(QRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
    }
    return rects;
}

} // namespace corvane::platform::x11
