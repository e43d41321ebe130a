/*
 * Sends mouse and keyboard input through the XTest extension, over an X display connection that
 * the injector owns. Pointer and button calls, and keysyms the layout has a key for, go straight
 * out as fake events. A keysym without a key, and every unicode character, is first mapped onto
 * one spare keycode, which keysym(), unicodeCharacter() and the destructor share. The mapping must
 * be in place before the press, and it stays until the next one replaces it or the injector is
 * destroyed.
 */
#include "InputInjector.h"

#include "X11Handles.h"
#include "X11Monitors.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <vector>

namespace corvane::platform {

namespace {

class XTestInputInjector : public InputInjector {
public:
    explicit XTestInputInjector(x11::DisplayPtr display)
        : m_display(std::move(display))
    {
    }
    ~XTestInputInjector() override
    {
        if (m_spareKeycode) { // give the borrowed key back its empty mapping
            KeySym none[2] = { NoSymbol, NoSymbol };
            XChangeKeyboardMapping(m_display.get(), m_spareKeycode, 2, none, 1);
            XSync(m_display.get(), False);
        }
    }

    QSize primaryScreenSize() override { return x11::monitorRects(m_display.get()).first().size(); }

    void movePointer(const QPoint &position) override
    {
        // Positions count from the corner of the first monitor, while XTest takes root-window
        // coordinates. With that monitor at (1920, 0), position (10, 20) becomes (1930, 20).
        // Screen number -1 means the screen the pointer is on.
        const QPoint origin = x11::monitorRects(m_display.get()).first().topLeft();
        XTestFakeMotionEvent(m_display.get(), -1, position.x() + origin.x(), position.y() + origin.y(), CurrentTime);
        XSync(m_display.get(), False);
    }

    void button(Button button, bool down) override
    {
        XTestFakeButtonEvent(m_display.get(), unsigned(button), down ? True : False, CurrentTime);
        XSync(m_display.get(), False);
    }

    void wheel(int notches) override
    {
        // X reports wheel steps as clicks of button 4 (up) and 5 (down), so -3 sends three press
        // and release pairs of button 5. Zero sends no click.
        const unsigned int button = notches > 0 ? 4 : 5;
        for (int i = 0; i < qAbs(notches); ++i) {
            XTestFakeButtonEvent(m_display.get(), button, True, CurrentTime);
            XTestFakeButtonEvent(m_display.get(), button, False, CurrentTime);
        }
        XSync(m_display.get(), False);
    }

    bool keysym(quint32 keysym, bool down) override
    {
        KeyCode code = XKeysymToKeycode(m_display.get(), KeySym(keysym));
        if (code == 0) {
            if (!down) // released on the spare key, which still carries it
                return pressSpare(false);
            if (!mapSpare(keysym))
                return false;
            return pressSpare(true);
        }
        return keycode(code, down);
    }

    bool keycode(int keycode, bool down) override
    {
        // X keycodes lie between 8 and 255. The check also keeps a negative number out of the
        // unsigned cast below.
        if (keycode < 8 || keycode > 255)
            return false;
        XTestFakeKeyEvent(m_display.get(), unsigned(keycode), down ? True : False, CurrentTime);
        XSync(m_display.get(), False);
        return true;
    }

    bool unicodeCharacter(char32_t character) override
    {
        const bool latin1 = (character >= 0x20 && character <= 0x7e) || (character >= 0xa0 && character <= 0xff);
        // Latin-1 keysyms equal their character codes; others are the code plus 0x01000000, so
        // U+20AC becomes 0x010020AC.
        const quint32 keysym = latin1 ? quint32(character) : 0x01000000u | quint32(character);
        if (!mapSpare(keysym))
            return false;
        return pressSpare(true) && pressSpare(false);
    }

private:
    // The mapping change reaches clients before the key events that follow it.
    bool mapSpare(quint32 keysym)
    {
        if (!m_spareKeycode && !findSpareKeycode())
            return false;
        // The same symbol stands on both shift levels, so a held Shift does not change what is
        // typed.
        KeySym symbols[2] = { KeySym(keysym), KeySym(keysym) };
        XChangeKeyboardMapping(m_display.get(), m_spareKeycode, 2, symbols, 1);
        XSync(m_display.get(), False);
        return true;
    }

    bool pressSpare(bool down)
    {
        return m_spareKeycode && keycode(m_spareKeycode, down);
    }

    bool findSpareKeycode()
    {
        int minimum = 0;
        int maximum = 0;
        XDisplayKeycodes(m_display.get(), &minimum, &maximum);
        int perKeycode = 0;
        x11::XFreePtr<KeySym> map(
            XGetKeyboardMapping(m_display.get(), KeyCode(minimum), maximum - minimum + 1, &perKeycode));
        if (!map)
            return false;
        for (int code = maximum; code >= minimum; --code) {
            bool empty = true;
            for (int i = 0; i < perKeycode; ++i)
                empty = empty && map.get()[(code - minimum) * perKeycode + i] == NoSymbol;
            // One symbol on any level rules a keycode out, so no key in use loses its meaning.
            if (empty) {
                m_spareKeycode = code;
                return true;
            }
        }
        return false;
    }

    x11::DisplayPtr m_display;
    int m_spareKeycode = 0;
};

} // namespace

std::unique_ptr<InputInjector> InputInjector::open()
{
    x11::DisplayPtr display = x11::openDisplay();
    if (!display)
        return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor))
        return nullptr;
    return std::make_unique<XTestInputInjector>(std::move(display));
}

} // namespace corvane::platform
