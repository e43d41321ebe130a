#pragma once

#include <QList>
#include <QRect>

#include <X11/Xlib.h>

namespace corvane::platform::x11 {

// The monitors of a display, asked once and asked again only after the server reported a
// change of the screen layout (RandR screen, output, CRTC or monitor changes). Without
// RandR every call asks the server.
class X11LayoutWatch {
public:
    explicit X11LayoutWatch(Display *display);
    X11LayoutWatch(const X11LayoutWatch &) = delete;
    X11LayoutWatch &operator=(const X11LayoutWatch &) = delete;

    Display *display() const { return m_display; }
    // Every monitor, the primary one first; takes the layout events waiting on the
    // connection and leaves all other events queued.
    const QList<QRect> &monitors();
    // For an owner that reads the connection's events itself: true when the event was a
    // layout change (the next monitors() asks the server again).
    bool takeEvent(XEvent *event);

private:
    static Bool isLayoutEvent(Display *display, XEvent *event, XPointer watch);

    Display *m_display;
    int m_eventBase = -1;
    bool m_changed = true;
    QList<QRect> m_monitors;
};

// The watch of this thread's own connection (threadDisplay()); null without an X server.
X11LayoutWatch *threadLayoutWatch();

} // namespace corvane::platform::x11
