#pragma once

#include "RemoteInputMapping.h"
#include "RemoteInputMessage.h"

#include <QElapsedTimer>
#include <QRect>

#include <functional>

namespace corvane::platform {
class InputInjector;
}

// Carries the receiver's touches, mouse actions and keys out on this desktop. A touch
// drives the primary button; a second finger is tracked but has no pointer of its own.
class RemoteInputHandler {
public:
    using CursorPause = std::function<void(bool paused)>;

    // injector may be null (no display): messages are then dropped.
    RemoteInputHandler(corvane::platform::InputInjector *injector, CursorPause pauseCursor);

    // virtualMonitor: the screen that receives positions in extend mode, empty otherwise.
    void handleTouchMessage(const RemoteInputMessage &message, const QRect &virtualMonitor);
    void handleMouseMessage(const RemoteInputMessage &message, const QRect &virtualMonitor);
    // The older mouse message: actions 0 down, 1 up, 4 move; big-endian positions whatever
    // the type byte says.
    void handleMouseMessageLegacy(const RemoteInputMessage &message, const QRect &virtualMonitor);
    void handleKeysymMessage(const RemoteInputMessage &message);
    void handleUnicodeMessage(const RemoteInputMessage &message);
    void sendKeyCode(const RemoteInputMessage &message);
    // The same key code pressed only, or released only.
    void sendKeyCodeDown(quint32 code);
    void sendKeyCodeUp(quint32 code);

private:
    QPoint map(quint16 x, quint16 y, const QRect &virtualMonitor);
    void injectMouseEvent(const MouseEvent &event, quint16 x, quint16 y, const QRect &virtualMonitor);
    void injectKeyCode(quint32 code, bool down);
    void pressPrimary(const QPoint &position);
    void releasePrimary();
    void toggleOnScreenKeyboard();

    corvane::platform::InputInjector *m_injector;
    CursorPause m_pauseCursor;
    bool m_secondFinger = false;
    bool m_primaryDown = false;
    int m_wheelRemainder = 0;
    QElapsedTimer m_lastKeyboardStart;
};
