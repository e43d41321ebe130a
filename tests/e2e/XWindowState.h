#pragma once

#include <QList>
#include <QRect>


struct _XDisplay;

// The X server's view of the program's windows, without a window manager: the mapped
// top-level windows, whether the one at a rectangle asks to be iconic (the hint a window
// manager would act on), and the requests to keep a window above that a window manager
// would get on the root window (counted from construction).
class XWindowState {
public:
    XWindowState();
    ~XWindowState();
    XWindowState(const XWindowState &) = delete;
    XWindowState &operator=(const XWindowState &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // The desktop rectangles of the mapped top-level windows, bottom first.
    QList<QRect> mappedWindows();
    bool isIconic(const QRect &rect);
    int aboveRequests();

private:
    // Window ids and atoms are X ids.
    unsigned long mappedWindowAt(const QRect &rect);
    QList<QPair<unsigned long, QRect>> mapped();

    _XDisplay *m_display;
    unsigned long m_netWmState = 0;
    unsigned long m_above = 0;
    int m_aboveAdded = 0;
};
