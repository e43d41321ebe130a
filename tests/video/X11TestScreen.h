#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// Shows known pictures on the test's own X server: as the root window's background, or as
// a window of their own whose size can change mid-run.
class X11TestScreen {
public:
    X11TestScreen();
    ~X11TestScreen();
    X11TestScreen(const X11TestScreen &) = delete;
    X11TestScreen &operator=(const X11TestScreen &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    void showOnRoot(const QImage &picture);
    // A top-level window at (0, 0) showing the picture; its id.
    unsigned long showWindow(const QImage &picture);
    // Gives the window the picture's size and shows the picture in it.
    void replaceWindowPicture(unsigned long window, const QImage &picture);
    void closeWindow(unsigned long window);
    void movePointer(QPoint position);
    // A monitor of the given geometry added to the screen's layout (no output behind it),
    // and taken away again; false when the server refuses. A primary one comes first in the
    // layout.
    bool addMonitor(const char *name, const QRect &geometry, bool primary = false);
    void removeMonitor(const char *name);

private:
    unsigned long pixmapOf(const QImage &picture);

    struct _XDisplay *m_display = nullptr;
};
