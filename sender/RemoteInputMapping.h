#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// Pure translations of reverse-input messages: positions, mouse actions, keys.

// A position of the receiver's 1920 x 1080 space on the screen: the virtual monitor when
// one is given (extend mode), otherwise the primary screen.
QPoint mapRemotePosition(quint16 x, quint16 y, const QSize &primaryScreen, const QRect &virtualMonitor = QRect());

// What one mouse message asks for, in the order it is carried out.
struct MouseEvent {
    enum Flag {
        Move = 0x1,
        LeftDown = 0x2,
        LeftUp = 0x4,
        RightDown = 0x8,
        RightUp = 0x10,
        MiddleDown = 0x20,
        MiddleUp = 0x40,
        Wheel = 0x800,
    };
    int flags = 0;
    int wheelData = 0; // 120 per notch, positive away from the user

    bool isNone() const { return flags == 0; }
    bool pressesButton() const { return flags & (LeftDown | RightDown | MiddleDown); }
    bool releasesButton() const { return flags & (LeftUp | RightUp | MiddleUp); }
};

// Type 5 (big-endian) and type 6 (little-endian) actions.
MouseEvent mouseEventFor(quint8 type, quint8 action, quint16 wheelAmount);
// The older mouse actions: 0 left down, 1 left up, 4 move, each at the message's position.
MouseEvent legacyMouseEventFor(quint8 action);

// The keysyms of the receiver's key table, with the key codes they stand for.
struct KeysymEntry {
    quint32 keysym;
    quint8 virtualKey;
    bool extended;
};
const KeysymEntry *findKeysym(quint32 keysym);

// Whether a type-4 key may be injected: Latin-1 characters and the table's keysyms.
bool isInjectableKeysym(quint32 keysym);

// The keysym of a virtual-key code (letters, digits, the table's keys); 0 when none.
quint32 keysymForVirtualKey(quint8 virtualKey);

// A type-7 key code: codes from 4095 on name a virtual key (its keysym is returned),
// lower codes a scan code ((code + 128) mod 256) given as an X key code. Nothing: both 0.
struct KeyCodeTarget {
    quint32 keysym = 0;
    int x11Keycode = 0;
};
KeyCodeTarget keyCodeTarget(quint32 code);
