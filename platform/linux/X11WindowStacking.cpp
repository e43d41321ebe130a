#include "WindowStacking.h"

#include "X11Handles.h"

#include <X11/Xatom.h>

#include <vector>

namespace corvane::platform {

namespace {

constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
constexpr long kSourceApplication = 1;

// An unmapped window has no window manager looking after it yet: its state property is
// written directly and read by the manager when the window is mapped.
void editStateProperty(Display *display, Window window, Atom state, Atom above, bool add)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &actualType, &format, &count, &remaining, &data);
    x11::XFreePtr<unsigned char> owned(data);
    std::vector<Atom> atoms;
    if (actualType == XA_ATOM && format == 32) {
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            if (items[i] != above)
                atoms.push_back(items[i]);
        }
    }
    if (add)
        atoms.push_back(above);
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(atoms.data()), static_cast<int>(atoms.size()));
}

} // namespace

bool setKeptAbove(quintptr window, bool above)
{
    // A connection of its own, closed on return: the GUI thread asks this now and then, and
    // a connection of that thread's own would stay open for the life of the process.
    const x11::DisplayPtr connection = x11::openDisplay();
    Display *display = connection.get();
    if (!display || !window)
        return false;
    const Window target = static_cast<Window>(window);
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, target, &attributes) || x11::takeLastError())
        return false;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom keptAbove = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    if (attributes.map_state == IsUnmapped) {
        editStateProperty(display, target, state, keptAbove, above);
    } else {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = above ? kNetWmStateAdd : kNetWmStateRemove;
        event.xclient.data.l[1] = static_cast<long>(keptAbove);
        event.xclient.data.l[2] = 0;
        event.xclient.data.l[3] = kSourceApplication;
        XSendEvent(display, attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    // A round trip: the request is applied, and any error known, before this returns.
    XSync(display, False);
    return x11::takeLastError() == 0;
}

} // namespace corvane::platform
