/*
 * Puts pictures on an X screen as window backgrounds, which the server paints by itself, so no
 * event loop has to answer expose events. A picture is first uploaded into a server-side pixmap,
 * then set as the background of the root or of a test window, and the window is cleared to make it
 * visible. Public calls that change the screen end in XSync, so the server has handled their
 * requests on return. They need an open display, so isOpen() comes first.
 */
#include "X11TestScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

X11TestScreen::X11TestScreen()
    : m_display(XOpenDisplay(nullptr))
{
}

X11TestScreen::~X11TestScreen()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// The caller owns the returned pixmap and has to free it.
unsigned long X11TestScreen::pixmapOf(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int screen = DefaultScreen(m_display);
    const Window root = RootWindow(m_display, screen);
    const Pixmap pixmap = XCreatePixmap(m_display, root, unsigned(image.width()), unsigned(image.height()),
                                        unsigned(DefaultDepth(m_display, screen)));
    XImage *ximage = XCreateImage(m_display, DefaultVisual(m_display, screen), unsigned(DefaultDepth(m_display, screen)),
                                  ZPixmap, 0, reinterpret_cast<char *>(image.bits()), unsigned(image.width()),
                                  unsigned(image.height()), 32, int(image.bytesPerLine()));
    const GC gc = XCreateGC(m_display, pixmap, 0, nullptr);
    XPutImage(m_display, pixmap, gc, ximage, 0, 0, 0, 0, unsigned(image.width()), unsigned(image.height()));
    XFreeGC(m_display, gc);
    // XDestroyImage would otherwise free the pixel buffer along with the structure.
    ximage->data = nullptr; // owned by the QImage
    XDestroyImage(ximage);
    return pixmap;
}

void X11TestScreen::showOnRoot(const QImage &picture)
{
    const Window root = DefaultRootWindow(m_display);
    const Pixmap pixmap = pixmapOf(picture);
    XSetWindowBackgroundPixmap(m_display, root, pixmap);
    XFreePixmap(m_display, pixmap); // the window keeps its own reference
    // Setting a background does not repaint what is already visible; clearing does. A picture
    // smaller than the root is repeated as tiles.
    XClearWindow(m_display, root);
    XSync(m_display, False);
}

unsigned long X11TestScreen::showWindow(const QImage &picture)
{
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0,
                                              unsigned(picture.width()), unsigned(picture.height()), 0, 0, 0);
    // Mapping comes before the picture is set, because clearing an unmapped window paints nothing.
    XMapWindow(m_display, window);
    replaceWindowPicture(window, picture);
    return window;
}

void X11TestScreen::replaceWindowPicture(unsigned long window, const QImage &picture)
{
    // The window takes its new size first, so the clear below paints the whole new area, with
    // exactly one copy of the picture.
    XResizeWindow(m_display, window, unsigned(picture.width()), unsigned(picture.height()));
    const Pixmap pixmap = pixmapOf(picture);
    XSetWindowBackgroundPixmap(m_display, window, pixmap);
    XFreePixmap(m_display, pixmap);
    XClearWindow(m_display, window);
    XSync(m_display, False);
}

void X11TestScreen::closeWindow(unsigned long window)
{
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

void X11TestScreen::movePointer(QPoint position)
{
    // With no source window, the position is absolute in root coordinates.
    XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, position.x(), position.y());
    XSync(m_display, False);
}

bool X11TestScreen::addMonitor(const char *name, const QRect &geometry, bool primary)
{
    XRRMonitorInfo *monitor = XRRAllocateMonitor(m_display, 0);
    if (!monitor)
        return false;
    monitor->name = XInternAtom(m_display, name, False);
    monitor->x = geometry.x();
    monitor->y = geometry.y();
    monitor->width = geometry.width();
    monitor->height = geometry.height();
    monitor->primary = primary ? True : False;
    // The physical size is in millimetres, at 4 pixels each: a width of 1920 becomes 480 mm.
    monitor->mwidth = geometry.width() / 4;
    monitor->mheight = geometry.height() / 4;
    XRRSetMonitor(m_display, DefaultRootWindow(m_display), monitor);
    XRRFreeMonitors(monitor);
    XSync(m_display, False);
    int count = 0;
    // XRRSetMonitor returns no status, so the result is read from a fresh monitor list, inactive
    // ones included.
    XRRMonitorInfo *monitors = XRRGetMonitors(m_display, DefaultRootWindow(m_display), False, &count);
    XRRFreeMonitors(monitors);
    return count > 1;
}

void X11TestScreen::removeMonitor(const char *name)
{
    XRRDeleteMonitor(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, name, False));
    XSync(m_display, False);
}
