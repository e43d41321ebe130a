#pragma once

#include <QPoint>
#include <QSize>

#include <memory>

namespace corvane::platform {

// Synthetic pointer and key input into the desktop session.
class InputInjector {
public:
    enum class Button { Left = 1, Middle = 2, Right = 3 };

    virtual ~InputInjector() = default;
    // Null when there is no display; use from the thread that opened it.
    static std::unique_ptr<InputInjector> open();

    virtual QSize primaryScreenSize() = 0;
    // Position relative to the primary screen's top-left corner.
    virtual void movePointer(const QPoint &position) = 0;
    virtual void button(Button button, bool down) = 0;
    // Positive notches turn the wheel away from the user.
    virtual void wheel(int notches) = 0;
    // A key by its X keysym; keysyms no key produces are typed on a spare key. False when
    // nothing could be injected.
    virtual bool keysym(quint32 keysym, bool down) = 0;
    // A key by its X key code (evdev code + 8).
    virtual bool keycode(int keycode, bool down) = 0;
    // Types one character (press and release), whatever the keyboard layout.
    virtual bool unicodeCharacter(char32_t character) = 0;
};

} // namespace corvane::platform
