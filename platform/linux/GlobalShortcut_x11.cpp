#include "GlobalShortcut.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QDebug>
#include <QGuiApplication>
#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace corvane::platform {

namespace {

// The keysym of a Qt key without modifiers; 0 for keys we do not hold.
KeySym keysymOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return XK_a + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return XK_0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return XK_F1 + (qtKey - Qt::Key_F1);
    return 0;
}

uint16_t x11Modifiers(int qtModifiers)
{
    uint16_t mask = 0;
    if (qtModifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (qtModifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (qtModifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (qtModifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// The modifier bit that NumLock sets on this server (Mod2 on every usual keyboard map).
uint16_t numLockMask(Display *display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap *map = XGetModifierMapping(display);
    uint16_t mask = 0;
    for (int modifier = 0; map && numLock && modifier < 8 && !mask; ++modifier) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            if (map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                mask = uint16_t(1u << modifier);
        }
    }
    if (map)
        XFreeModifiermap(map);
    return mask ? mask : uint16_t(XCB_MOD_MASK_2);
}

void warnNotRegistered(const QKeySequence &key, const char *reason)
{
    qWarning().noquote() << "QxtGlobalShortcut failed to register:" << key.toString() << "-" << reason;
}

} // namespace

// Passive grabs of one key on the root window through the application's own X
// connection, so the presses arrive among the application's events: one grab per
// combination of the lock modifiers, since the server matches modifiers exactly.
class GlobalShortcut::Grab : public QAbstractNativeEventFilter {
public:
    Grab(GlobalShortcut *owner, xcb_keycode_t keycode, uint16_t modifiers, uint16_t lockMasks)
        : m_owner(owner)
        , m_keycode(keycode)
        , m_modifiers(modifiers)
        , m_lockMasks(lockMasks)
    {
    }

    ~Grab() override
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        if (dispatcher)
            dispatcher->removeNativeEventFilter(this);
        xcb_connection_t *connection = QX11Info::connection();
        for (uint16_t variant : m_grabbed)
            xcb_ungrab_key(connection, m_keycode, QX11Info::appRootWindow(), variant);
        // A round trip: once the key is released here, the server has released it, and
        // another program may take it at once.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // False when the server refuses one of the grabs (BadAccess: another client holds it).
    bool grab()
    {
        xcb_connection_t *connection = QX11Info::connection();
        const uint16_t locks[] = { 0, uint16_t(m_lockMasks & XCB_MOD_MASK_LOCK),
            uint16_t(m_lockMasks & ~XCB_MOD_MASK_LOCK), m_lockMasks };
        for (uint16_t lock : locks) {
            const uint16_t variant = m_modifiers | lock;
            if (std::find(m_grabbed.begin(), m_grabbed.end(), variant) != m_grabbed.end())
                continue;
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, QX11Info::appRootWindow(), variant,
                m_keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
                std::free(error);
                return false;
            }
            m_grabbed.push_back(variant);
        }
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
        return true;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        const auto *press = static_cast<xcb_key_press_event_t *>(message);
        if (press->detail != m_keycode || (press->state & ~m_lockMasks) != m_modifiers)
            return false;
        emit m_owner->activated();
        return true;
    }

private:
    GlobalShortcut *m_owner;
    xcb_keycode_t m_keycode;
    uint16_t m_modifiers;
    uint16_t m_lockMasks; // CapsLock | NumLock
    std::vector<uint16_t> m_grabbed;
};

GlobalShortcut::GlobalShortcut(const QKeySequence &key, QObject *parent)
    : QObject(parent)
    , m_key(key)
{
    if (!QX11Info::isPlatformX11() || !QX11Info::connection() || !QX11Info::display()) {
        warnNotRegistered(key, "global keys need an X11 desktop");
        return;
    }
    const int combined = key.isEmpty() ? 0 : key[0];
    const KeySym keysym = key.count() == 1 ? keysymOf(combined & ~Qt::KeyboardModifierMask) : 0;
    const KeyCode keycode = keysym ? XKeysymToKeycode(QX11Info::display(), keysym) : 0;
    if (!keycode) {
        warnNotRegistered(key, "no such key");
        return;
    }
    const uint16_t locks = uint16_t(XCB_MOD_MASK_LOCK | numLockMask(QX11Info::display()));
    auto grab = std::make_unique<Grab>(this, keycode, x11Modifiers(combined & Qt::KeyboardModifierMask), locks);
    if (!grab->grab()) {
        warnNotRegistered(key, "another program holds it");
        return;
    }
    m_grab = std::move(grab);
}

GlobalShortcut::~GlobalShortcut() = default;

bool GlobalShortcut::isRegistered() const
{
    return m_grab != nullptr;
}

} // namespace corvane::platform
