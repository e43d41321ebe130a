/*
 * Turns decoded receiver messages into calls on the InputInjector. The mapping functions choose
 * the position, button or key, while this class keeps the state that spans messages: the held
 * touch button, the second finger, the wheel remainder and the last on-screen keyboard start. Both
 * kinds of mouse message meet in injectMouseEvent(), and the key codes in injectKeyCode(). Without
 * an injector messages are dropped, except the keysym that toggles the on-screen keyboard.
 */
#include "RemoteInputHandler.h"

#include "DesktopSession.h"
#include "InputInjector.h"
#include "QsLog.h"
#include "RemoteInputMapping.h"

#include <QtEndian>

using corvane::platform::InputInjector;

namespace {

constexpr quint32 kF7Keysym = 0xFFC4;
constexpr int kWheelDelta = 120;
constexpr int kKeyboardStartGuardMs = 2000;

} // namespace

RemoteInputHandler::RemoteInputHandler(InputInjector *injector, CursorPause pauseCursor)
    : m_injector(injector)
    , m_pauseCursor(std::move(pauseCursor))
{
}

// Asks the injector for the screen size, so callers must have ruled out a null injector.
QPoint RemoteInputHandler::map(quint16 x, quint16 y, const QRect &virtualMonitor)
{
    return mapRemotePosition(x, y, m_injector->primaryScreenSize(), virtualMonitor);
}

void RemoteInputHandler::pressPrimary(const QPoint &position)
{
    m_injector->movePointer(position);
    m_injector->button(InputInjector::Button::Left, true);
    m_primaryDown = true;
}

// Acts only after pressPrimary(), so a stray or repeated finger-up sends no second release.
// Buttons pressed by mouse messages do not set m_primaryDown and are not released here.
void RemoteInputHandler::releasePrimary()
{
    if (!m_primaryDown)
        return;
    m_injector->button(InputInjector::Button::Left, false);
    m_primaryDown = false;
}

void RemoteInputHandler::handleTouchMessage(const RemoteInputMessage &message, const QRect &virtualMonitor)
{
    if (!m_injector)
        return;
    switch (message.action) {
    case 0: // first finger down: whatever was held ends first
        releasePrimary();
        m_secondFinger = false;
        pressPrimary(map(message.x, message.y, virtualMonitor));
        break;
    case 1: // first finger up
        // With a second finger tracked, this up only ends the tracking and the button stays down.
        // For the actions 0, 2, 1, 1 the button is released at the last one.
        if (m_secondFinger)
            m_secondFinger = false;
        else
            releasePrimary();
        break;
    case 4: // first finger moves
        if (!m_secondFinger)
            m_injector->movePointer(map(message.x, message.y, virtualMonitor));
        break;
    case 2: // second finger down
        m_secondFinger = true;
        break;
    case 3: // both up
        // A set m_secondFinger survives this and keeps moves ignored until the next action 0 or 1
        // clears it.
        releasePrimary();
        break;
    default: // second finger moves, unknown actions
        break;
    }
}

void RemoteInputHandler::handleMouseMessage(const RemoteInputMessage &message, const QRect &virtualMonitor)
{
    injectMouseEvent(mouseEventFor(message.type, message.action, message.wheel), message.x, message.y,
                     virtualMonitor);
}

void RemoteInputHandler::handleMouseMessageLegacy(const RemoteInputMessage &message, const QRect &virtualMonitor)
{
    // decode() chose the byte order by type, so a type 6 position is swapped back to big-endian
    // here: bytes 01 02 were read as 0x0201 and become 0x0102, 258.
    const bool decodedLittleEndian = message.type == RemoteInputMessage::MouseLE;
    const quint16 x = decodedLittleEndian ? qbswap(message.x) : message.x;
    const quint16 y = decodedLittleEndian ? qbswap(message.y) : message.y;
    injectMouseEvent(legacyMouseEventFor(message.action), x, y, virtualMonitor);
}

void RemoteInputHandler::injectMouseEvent(const MouseEvent &event, quint16 x, quint16 y,
                                          const QRect &virtualMonitor)
{
    if (!m_injector || event.isNone())
        return;
    // The cursor channel stays quiet while a button is held at the receiver.
    if (m_pauseCursor && event.pressesButton())
        m_pauseCursor(true);
    // Tested after the press, so a click that carries both, such as type 5 action 5, ends with the
    // cursor channel running again.
    if (m_pauseCursor && event.releasesButton())
        m_pauseCursor(false);

    // The pointer moves before the buttons act, so a press lands at the message's position.
    if (event.flags & MouseEvent::Move)
        m_injector->movePointer(map(x, y, virtualMonitor));
    // The order of the rows is the order of injection: each down stands before its up, so an event
    // with both flags becomes a click.
    const struct {
        int flag;
        InputInjector::Button button;
        bool down;
    } buttons[] = {
        { MouseEvent::LeftDown, InputInjector::Button::Left, true },
        { MouseEvent::LeftUp, InputInjector::Button::Left, false },
        { MouseEvent::RightDown, InputInjector::Button::Right, true },
        { MouseEvent::RightUp, InputInjector::Button::Right, false },
        { MouseEvent::MiddleDown, InputInjector::Button::Middle, true },
        { MouseEvent::MiddleUp, InputInjector::Button::Middle, false },
    };
    for (const auto &step : buttons) {
        if (event.flags & step.flag)
            m_injector->button(step.button, step.down);
    }
    if (event.flags & MouseEvent::Wheel) {
        // Amounts below one notch add up across messages: 75 gives no notch, another 75 makes 150,
        // which gives one notch and leaves 30. Division truncates towards zero, so a remainder
        // keeps its sign: -150 gives -1 and leaves -30.
        m_wheelRemainder += event.wheelData;
        const int notches = m_wheelRemainder / kWheelDelta;
        m_wheelRemainder -= notches * kWheelDelta;
        if (notches != 0)
            m_injector->wheel(notches);
    }
}

void RemoteInputHandler::handleKeysymMessage(const RemoteInputMessage &message)
{
    // Handled ahead of the injector test because it needs no injector; the action is not looked at
    // and the key is not passed on.
    if (message.keyValue == kF7Keysym) {
        QLOG_DEBUG() << "Show os keyboard.";
        toggleOnScreenKeyboard();
        return;
    }
    if (!m_injector || !isInjectableKeysym(message.keyValue))
        return;
    m_injector->keysym(message.keyValue, message.action != 0);
}

void RemoteInputHandler::handleUnicodeMessage(const RemoteInputMessage &message)
{
    if (!m_injector)
        return;
    // Only the low 16 bits count, so characters above U+FFFF cannot be typed this way.
    const char32_t character = char32_t(message.keyValue & 0xFFFF);
    if (!m_injector->unicodeCharacter(character)) {
        QLOG_DEBUG() << "Character" << quint32(character) << "could not be typed";
    }
}

void RemoteInputHandler::sendKeyCode(const RemoteInputMessage &message)
{
    injectKeyCode(message.keyValue, message.action != 0);
}

void RemoteInputHandler::sendKeyCodeDown(quint32 code)
{
    injectKeyCode(code, true);
}

void RemoteInputHandler::sendKeyCodeUp(quint32 code)
{
    injectKeyCode(code, false);
}

void RemoteInputHandler::injectKeyCode(quint32 code, bool down)
{
    if (!m_injector)
        return;
    const KeyCodeTarget target = keyCodeTarget(code);
    // A keysym wins over a key code; a target with neither is dropped silently.
    if (target.keysym)
        m_injector->keysym(target.keysym, down);
    else if (target.x11Keycode)
        m_injector->keycode(target.x11Keycode, down);
}

void RemoteInputHandler::toggleOnScreenKeyboard()
{
    if (corvane::platform::isOnScreenKeyboardShown()) {
        corvane::platform::closeOnScreenKeyboard();
        return;
    }
    // The timer is invalid until the first start, so the first request passes this guard.
    if (m_lastKeyboardStart.isValid() && m_lastKeyboardStart.elapsed() <= kKeyboardStartGuardMs)
        return;
    if (corvane::platform::isProcessRunning(corvane::platform::onScreenKeyboardProgram())) {
        QLOG_DEBUG() << "the osk is running return running osk";
        return;
    }
    // Started before the attempt, so a failed opening also holds off the next one for 2000 ms.
    m_lastKeyboardStart.start();
    QString reason;
    if (!corvane::platform::openOnScreenKeyboard(&reason)) {
        QLOG_INFO() << "On-screen keyboard" << reason;
    }
}
