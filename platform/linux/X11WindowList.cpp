/*
 * Builds the list of application windows, topmost first, each with its id, title and icon. The
 * order comes from stackingOrder, isListed drops what is not an ordinary main window, and only the
 * remaining windows are asked for title and icon. Windows belong to other programs and can vanish
 * between two requests, so the helpers treat an X error as missing data and the listing goes on.
 */
#include "WindowList.h"

#include <QDebug>
#include <QVector>

// Xlib after Qt: its macros (Status, Bool, None) would break Qt's headers.
#include "X11Handles.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace corvane::platform {

namespace {

// Used in two units: as a property length it counts 32-bit items, so up to 2048 bytes are read,
// and at the end it limits the title to 512 UTF-16 units.
constexpr int kMaxTitleLength = 512;
// Enough for a 1024 x 1024 icon; a window offering more is read up to here.
constexpr long kMaxIconLongs = 1024 * 1024 + 2;
// Also keeps width * height at 1048576 or less, which fits an int.
constexpr unsigned long kMaxIconSide = 1024;

Atom atom(Display *display, const char *name)
{
    // False creates the atom when it does not exist yet, so a name no program has used gives a
    // valid atom and merely an absent property.
    return XInternAtom(display, name, False);
}

// A property as 32-bit items (which Xlib hands out as longs), at most maxItems of them.
QVector<unsigned long> longProperty(Display *display, Window window, Atom property, Atom type, long maxItems)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(
        display, window, property, 0, maxItems, False, type, &actualType, &format, &count, &remaining, &data);
    // Taken over before the checks, so the data is freed on every return path.
    x11::XFreePtr<unsigned char> owned(data);
    // When the stored type differs from the requested one, Xlib still returns Success but delivers
    // no items, so the type has to be compared as well.
    if (status != Success || x11::takeLastError() || actualType != type || format != 32 || !data)
        return {};
    const auto *items = reinterpret_cast<const unsigned long *>(data);
    return QVector<unsigned long>(items, items + count);
}

QVector<Window> stackingOrder(Display *display, Window root)
{
    // The window manager keeps this list on the root window, bottom first like XQueryTree's
    // children, so one reversal serves both sources.
    const QVector<unsigned long> clients
        = longProperty(display, root, atom(display, "_NET_CLIENT_LIST_STACKING"), XA_WINDOW, 65536);
    QVector<Window> windows;
    if (!clients.isEmpty()) {
        for (unsigned long client : clients)
            windows.append(Window(client));
    } else {
        // No window manager keeps a client list: the root's children, bottom first.
        Window rootReturn = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) && children) {
            x11::XFreePtr<Window> owned(children);
            windows = QVector<Window>(children, children + count);
        }
    }
    std::reverse(windows.begin(), windows.end()); // topmost first
    return windows;
}

bool isListed(Display *display, Window window)
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes) || x11::takeLastError())
        return false;
    // Unmapped windows are not viewable, and override-redirect windows are those that bypass the
    // window manager, such as menus and tooltips.
    if (attributes.map_state != IsViewable || attributes.override_redirect)
        return false;
    // A window that names an owner, typically a dialog, is left out.
    Window owner = 0;
    if (XGetTransientForHint(display, window, &owner) && owner != 0)
        return false;
    const QVector<unsigned long> types
        = longProperty(display, window, atom(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32);
    const Atom excluded[] = { atom(display, "_NET_WM_WINDOW_TYPE_DOCK"), atom(display, "_NET_WM_WINDOW_TYPE_DESKTOP"),
        atom(display, "_NET_WM_WINDOW_TYPE_UTILITY"), atom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR") };
    // A window may state several types, and one excluded type is enough to drop it; a window that
    // states none stays listed.
    for (unsigned long type : types) {
        if (std::find(std::begin(excluded), std::end(excluded), Atom(type)) != std::end(excluded))
            return false;
    }
    return true;
}

QString windowTitle(Display *display, Window window)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const Atom utf8 = atom(display, "UTF8_STRING");
    const int status = XGetWindowProperty(display, window, atom(display, "_NET_WM_NAME"), 0, kMaxTitleLength, False,
        utf8, &actualType, &format, &count, &remaining, &data);
    x11::XFreePtr<unsigned char> owned(data);
    QString title;
    if (status == Success && !x11::takeLastError() && actualType == utf8 && format == 8 && data) {
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    } else {
        // No usable UTF-8 title: the older WM_NAME property is read and converted from its own
        // encoding.
        XTextProperty property {};
        if (XGetWMName(display, window, &property) && property.value) {
            x11::XFreePtr<unsigned char> value(property.value);
            char **list = nullptr;
            int listCount = 0;
            // A positive result counts characters that could not be converted and still comes with
            // a list; only negative values are errors.
            if (Xutf8TextPropertyToTextList(display, &property, &list, &listCount) >= Success && list) {
                if (listCount > 0)
                    title = QString::fromUtf8(list[0]);
                XFreeStringList(list);
            }
        }
        // Takes an error left by the fallback, so that it is not blamed on the next request.
        x11::takeLastError();
    }
    return title.left(kMaxTitleLength);
}

// _NET_WM_ICON: width, height and width x height ARGB pixels, for each size offered.
QImage largestIcon(Display *display, Window window)
{
    const QVector<unsigned long> data
        = longProperty(display, window, atom(display, "_NET_WM_ICON"), XA_CARDINAL, kMaxIconLongs);
    int best = -1;
    unsigned long bestArea = 0;
    // Entries lie back to back: with 16 x 16 and then 32 x 32, offset goes 0, 258, 1284, and best
    // ends at 258.
    for (int offset = 0; offset + 2 <= data.size();) {
        const unsigned long width = data.at(offset);
        const unsigned long height = data.at(offset + 1);
        // The sides are limited before they are multiplied, so the product cannot overflow.
        // Complete entries found before the break remain usable.
        if (width == 0 || height == 0 || width > kMaxIconSide || height > kMaxIconSide
            || width * height > static_cast<unsigned long>(data.size() - offset - 2))
            break; // a malformed or cut entry ends the list
        if (width * height > bestArea) {
            best = offset;
            bestArea = width * height;
        }
        offset += 2 + int(width * height);
    }
    if (best < 0)
        return QImage();
    const int width = int(data.at(best));
    const int height = int(data.at(best + 1));
    QImage icon(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(icon.scanLine(y));
        // Each pixel occupies a whole long, 64 bits wide on many platforms, so only the low 32
        // bits are kept.
        for (int x = 0; x < width; ++x)
            line[x] = QRgb(data.at(best + 2 + y * width + x) & 0xFFFFFFFFu);
    }
    return icon;
}

} // namespace

QList<ApplicationWindow> listApplicationWindows()
{
    Display *display = x11::threadDisplay();
    if (!display) {
        qDebug() << "listApplicationWindows: no X display; the window list is empty";
        return {};
    }
    QList<ApplicationWindow> windows;
    QVector<Window> seen;
    const QVector<Window> order = stackingOrder(display, DefaultRootWindow(display));
    for (Window window : order) {
        // The seen check comes first, which spares a repeated window the server requests of
        // isListed.
        if (seen.contains(window) || !isListed(display, window))
            continue;
        seen.append(window);
        windows.append(ApplicationWindow { quintptr(window), windowTitle(display, window), largestIcon(display, window) });
    }
    return windows;
}

} // namespace corvane::platform
