/*
 * Finds running programs through /proc and controls the on-screen keyboard on an X11 desktop. The
 * keyboard is recognised by the class hint of its window, which findKeyboardWindow looks up in the
 * window manager's client list for both the shown check and closing. Opening needs no display
 * connection here: it only starts the program. Each call that needs the X server opens its own
 * connection, so no state is kept between calls.
 */
#include "DesktopSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// Xlib's macros clash with Qt's names: include it after Qt.
#include "X11Handles.h"
#include "X11Monitors.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

namespace corvane::platform {

namespace {

const char *const kKeyboardProgram = "onboard";

// The items of a 32-bit window property (windows, cardinals).
std::vector<unsigned long> windowProperty(Display *display, Window window, const char *name, Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    // True means the atom is not created: if no client ever used the name, no window can have the
    // property.
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return values;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &actualFormat, &count,
                           &remaining, &data)
            != Success
        || !data)
        return values;
    x11::XFreePtr<unsigned char> owned(data);
    if (actualType == type && actualFormat == 32) {
        // Xlib hands out format 32 items as longs, even where a long has 64 bits, so they must not
        // be read as 32-bit integers.
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        values.assign(items, items + count);
    }
    return values;
}

QString executableName(qint64 pid)
{
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    // The exe link of another user's process is usually unreadable, while comm is not; the kernel
    // cuts comm to 15 characters.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(comm.readAll()).trimmed();
}

Window findKeyboardWindow(Display *display)
{
    for (unsigned long window : windowProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        XClassHint hint {};
        if (!XGetClassHint(display, Window(window), &hint))
            continue;
        const bool keyboard = (hint.res_name && qstricmp(hint.res_name, kKeyboardProgram) == 0)
            || (hint.res_class && qstricmp(hint.res_class, kKeyboardProgram) == 0);
        // XGetClassHint allocates both strings, so they are freed before either way out of this
        // pass.
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (keyboard)
            return Window(window);
    }
    return None;
}

} // namespace

bool isProcessRunning(const QString &executableName)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // Only the name from /proc is lowered, so callers must pass theirs in lower case. The
        // parameter hides the function of the same name, hence the qualified call.
        if (isPid && corvane::platform::executableName(pid).toLower() == executableName)
            return true;
    }
    return false;
}

bool isOnScreenKeyboardShown()
{
    x11::DisplayPtr display = x11::openDisplay();
    return display && findKeyboardWindow(display.get()) != None;
}

void closeOnScreenKeyboard()
{
    x11::DisplayPtr display = x11::openDisplay();
    if (!display)
        return;
    const Window window = findKeyboardWindow(display.get());
    if (window == None)
        return;
    // Asks the window to close itself as a window manager would, so the program can shut down in
    // its own way. With an empty event mask the server delivers the event to the client that
    // created the window.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    // XSendEvent only queues the request; this sends it and waits for the server, but not for the
    // keyboard to close.
    XSync(display.get(), False);
}

bool openOnScreenKeyboard(QString *reason)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(kKeyboardProgram));
    if (program.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("unsupported: no on-screen keyboard program (\"onboard\") is installed");
        return false;
    }
    // Success means the process was started; its window may appear later, so
    // isOnScreenKeyboardShown can still be false right afterwards.
    if (!QProcess::startDetached(program, {})) {
        if (reason)
            *reason = QStringLiteral("could not start ") + program;
        return false;
    }
    return true;
}

QString onScreenKeyboardProgram()
{
    return QString::fromLatin1(kKeyboardProgram);
}

} // namespace corvane::platform
