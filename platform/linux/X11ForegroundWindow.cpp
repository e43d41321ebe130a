#include <QFileInfo>

#include "ForegroundWindow.h"

#include "X11Handles.h"

#include <X11/Xatom.h>

namespace corvane::platform {

namespace {

// One item of a 32-bit window property (formats of 32 come back as longs).
bool readLongProperty(Display *display, Window window, const char *name, Atom type, unsigned long *value)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, type,
                                          &actualType, &format, &count, &remaining, &data);
    x11::XFreePtr<unsigned char> owned(data);
    if (status != Success || actualType != type || format != 32 || count < 1 || x11::takeLastError())
        return false;
    *value = *reinterpret_cast<unsigned long *>(data);
    return true;
}

Window activeWindow(Display *display)
{
    unsigned long window = 0;
    if (!display || !readLongProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW, &window))
        return 0;
    return Window(window);
}

} // namespace

QString foregroundProcessName()
{
    Display *display = x11::threadDisplay();
    const Window window = activeWindow(display);
    unsigned long pid = 0;
    if (!window || !readLongProperty(display, window, "_NET_WM_PID", XA_CARDINAL, &pid) || pid == 0)
        return {};
    const QString executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return QFileInfo(executable).fileName();
}

QRect foregroundWindowRect()
{
    Display *display = x11::threadDisplay();
    const Window window = activeWindow(display);
    XWindowAttributes attributes {};
    if (!window || !XGetWindowAttributes(display, window, &attributes) || x11::takeLastError())
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

} // namespace corvane::platform
