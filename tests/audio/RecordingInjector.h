/*
 * Turns injected events into lines of text in a single list, so a test can compare the order of
 * pointer, button, wheel and key events as plain strings. Nothing reaches a real desktop, and the
 * screen size is the one given at construction.
 */
#pragma once

#include "InputInjector.h"

#include <QStringList>

// Test double of the desktop: writes every injected event as one line of text.
class RecordingInjector : public corvane::platform::InputInjector {
public:
    explicit RecordingInjector(const QSize &screen)
        : m_screen(screen)
    {
    }

    QStringList events;

    QSize primaryScreenSize() override { return m_screen; }
    void movePointer(const QPoint &p) override { events << QStringLiteral("move %1,%2").arg(p.x()).arg(p.y()); }
    void button(Button b, bool down) override
    {
        // Indexed by the button's integer value, which must lie within 0 to 3: value 1 pressed is
        // logged as "left down".
        static const char *const names[] = { "", "left", "middle", "right" };
        events << QStringLiteral("%1 %2").arg(QLatin1String(names[int(b)]), down ? QStringLiteral("down") : QStringLiteral("up"));
    }
    void wheel(int notches) override { events << QStringLiteral("wheel %1").arg(notches); }
    bool keysym(quint32 k, bool down) override
    {
        // Hexadecimal without prefix or padding, so 0xff0d pressed reads "keysym ff0d down";
        // keycodes are logged in decimal.
        events << QStringLiteral("keysym %1 %2").arg(k, 0, 16).arg(down ? QStringLiteral("down") : QStringLiteral("up"));
        return true;
    }
    bool keycode(int code, bool down) override
    {
        events << QStringLiteral("keycode %1 %2").arg(code).arg(down ? QStringLiteral("down") : QStringLiteral("up"));
        return true;
    }
    bool unicodeCharacter(char32_t c) override
    {
        events << QStringLiteral("unicode %1").arg(quint32(c), 0, 16);
        return true;
    }

private:
    QSize m_screen;
};
