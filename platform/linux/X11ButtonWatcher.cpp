#include "GlobalButtonWatcher.h"

#include "X11Handles.h"

#include <X11/extensions/XInput2.h>

namespace corvane::platform {

namespace {

// Raw button events on the root window of a connection of our own: XInput 2.1 and later
// deliver them to every client that asks, whatever window or grab the press goes to.
class X11ButtonWatcher : public GlobalButtonWatcher {
public:
    X11ButtonWatcher(x11::DisplayPtr display, int opcode)
        : m_display(std::move(display))
        , m_opcode(opcode)
    {
    }

    int socketDescriptor() const override { return ConnectionNumber(m_display.get()); }

    void readPresses(const std::function<void(int, int)> &onLeftPress) override
    {
        Display *display = m_display.get();
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            XGenericEventCookie *cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != m_opcode || !XGetEventData(display, cookie))
                continue;
            const bool leftPress = cookie->evtype == XI_RawButtonPress
                && static_cast<XIRawEvent *>(cookie->data)->detail == Button1;
            XFreeEventData(display, cookie);
            int x = 0;
            int y = 0;
            if (leftPress && pointerPosition(&x, &y))
                onLeftPress(x, y);
        }
    }

private:
    bool pointerPosition(int *x, int *y)
    {
        Display *display = m_display.get();
        Window root = None;
        Window child = None;
        int windowX = 0;
        int windowY = 0;
        unsigned int mask = 0;
        return XQueryPointer(display, DefaultRootWindow(display), &root, &child, x, y, &windowX, &windowY, &mask);
    }

    x11::DisplayPtr m_display;
    int m_opcode;
};

} // namespace

std::unique_ptr<GlobalButtonWatcher> GlobalButtonWatcher::open()
{
    x11::DisplayPtr display = x11::openDisplay();
    if (!display)
        return nullptr;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display.get(), "XInputExtension", &opcode, &firstEvent, &firstError))
        return nullptr;
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display.get(), &major, &minor) != Success || major < 2 || (major == 2 && minor < 1))
        return nullptr;

    unsigned char maskBits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(maskBits, XI_RawButtonPress);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(maskBits);
    mask.mask = maskBits;
    XISelectEvents(display.get(), DefaultRootWindow(display.get()), &mask, 1);
    XSync(display.get(), False);
    if (x11::takeLastError())
        return nullptr;
    return std::make_unique<X11ButtonWatcher>(std::move(display), opcode);
}

} // namespace corvane::platform
