/*
 * Answers questions about top-level windows straight from the X server over a display connection
 * of its own. One pass over the root's children feeds the list of rectangles and the lookup by
 * rectangle, on which the iconic check rests. Requests to stay above arrive as events queued since
 * construction and are added up when asked for.
 */
#include "XWindowState.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

XWindowState::XWindowState()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // Makes the server take the event selection before the constructor returns, so requests sent
    // afterwards are not missed.
    XSync(m_display, False);
    m_netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
    m_above = XInternAtom(m_display, "_NET_WM_STATE_ABOVE", False);
}

XWindowState::~XWindowState()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QList<QPair<unsigned long, QRect>> XWindowState::mapped()
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QList<QPair<unsigned long, QRect>> windows;
    // The children come in stacking order, bottom first, and the array is Xlib's, freed below.
    XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable)
            windows.append({ children[i], QRect(attributes.x, attributes.y, attributes.width, attributes.height) });
    }
    XFree(children);
    return windows;
}

QList<QRect> XWindowState::mappedWindows()
{
    QList<QRect> rects;
    for (const auto &window : mapped())
        rects << window.second;
    return rects;
}

unsigned long XWindowState::mappedWindowAt(const QRect &rect)
{
    for (const auto &window : mapped()) {
        if (window.second == rect)
            return window.first;
    }
    return 0;
}

bool XWindowState::isIconic(const QRect &rect)
{
    // With no mapped window exactly at rect the id is 0, no hints are read and the answer is
    // false.
    const Window window = mappedWindowAt(rect);
    XWMHints *hints = window ? XGetWMHints(m_display, window) : nullptr;
    const bool iconic = hints && (hints->flags & StateHint) && hints->initial_state == IconicState;
    if (hints)
        XFree(hints);
    return iconic;
}

int XWindowState::aboveRequests()
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Data word 0 is the action, where 1 means add, and word 1 names the state.
        if (event.type == ClientMessage && event.xclient.message_type == m_netWmState && event.xclient.data.l[0] == 1
            && Atom(event.xclient.data.l[1]) == m_above)
            ++m_aboveAdded;
    }
    return m_aboveAdded;
}
