#include "X11LayoutWatch.h"

#include "X11Handles.h"
#include "X11Monitors.h"

#include <X11/extensions/Xrandr.h>

#include <memory>

namespace corvane::platform::x11 {

X11LayoutWatch::X11LayoutWatch(Display *display)
    : m_display(display)
{
    int errorBase = 0;
    if (!display || !XRRQueryExtension(display, &m_eventBase, &errorBase)) {
        m_eventBase = -1;
        return;
    }
    const Window root = DefaultRootWindow(display);
    XRRSelectInput(display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    // Monitors set or deleted by a client are announced only as a configure event of the
    // root window; added to whatever this connection already watches there.
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, root, &attributes);
    XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
}

Bool X11LayoutWatch::isLayoutEvent(Display *display, XEvent *event, XPointer watch)
{
    const int base = reinterpret_cast<X11LayoutWatch *>(watch)->m_eventBase;
    return event->type == base + RRScreenChangeNotify || event->type == base + RRNotify
        || (event->type == ConfigureNotify && event->xconfigure.window == DefaultRootWindow(display));
}

bool X11LayoutWatch::takeEvent(XEvent *event)
{
    if (m_eventBase < 0 || !isLayoutEvent(m_display, event, reinterpret_cast<XPointer>(this)))
        return false;
    XRRUpdateConfiguration(event);
    m_changed = true;
    return true;
}

const QList<QRect> &X11LayoutWatch::monitors()
{
    if (m_eventBase >= 0) {
        XEvent event;
        while (XCheckIfEvent(m_display, &event, &X11LayoutWatch::isLayoutEvent, reinterpret_cast<XPointer>(this)))
            takeEvent(&event);
    }
    if (m_changed || m_eventBase < 0) {
        m_monitors = monitorRects(m_display);
        m_changed = false;
    }
    return m_monitors;
}

X11LayoutWatch *threadLayoutWatch()
{
    thread_local std::unique_ptr<X11LayoutWatch> watch;
    Display *display = threadDisplay();
    if (!display)
        return nullptr;
    if (!watch || watch->display() != display)
        watch = std::make_unique<X11LayoutWatch>(display);
    return watch.get();
}

} // namespace corvane::platform::x11
