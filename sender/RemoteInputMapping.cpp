/*
 * Translates message fields into positions, mouse flags and keys; the only lasting data is a
 * constant key table, built on first use. Positions are scaled axis by axis, and mouse actions are
 * looked up by message type. Keysyms and virtual keys are matched by scanning the table from its
 * start, so the order of its entries decides which keysym a shared virtual key gets.
 */
#include "RemoteInputMapping.h"

#include <array>

namespace {

// Scales value from 0..space to 0..extent, rounding to nearest: 2 on an extent of 2560 in a space
// of 1920 is 2.67, plus 0.5 is 3.17, giving 3. The product is formed in 64 bits so it cannot
// overflow. Nothing is clamped: 1920 gives 2560, one past the last pixel.
int mapAxis(quint16 value, int extent, int space)
{
    // Single-precision division, + 0.5 in double, truncated to 16 bits.
    return int(quint16(int(double(float(qint64(value) * extent) / float(space)) + 0.5)));
}

// The array has no spare room: keysymTable() adds 50 single keys and ranges of 4, 10 and 24, which
// makes 88. add() does not check the bound, so another key needs a larger array.
struct KeysymTable {
    std::array<KeysymEntry, 88> entries {};
    int count = 0;

    void add(quint32 keysym, quint8 virtualKey, bool extended = false)
    {
        entries[size_t(count++)] = { keysym, virtualKey, extended };
    }
    // Both ends are included: 0xFF91 to 0xFF94 with 0x70 gives the virtual keys 0x70 to 0x73.
    void addRange(quint32 firstKeysym, quint32 lastKeysym, quint8 firstVirtualKey)
    {
        for (quint32 k = firstKeysym; k <= lastKeysym; ++k)
            add(k, quint8(firstVirtualKey + (k - firstKeysym)));
    }
};

// The receiver's keysyms and the virtual keys they stand for ("extended" keys sit outside
// the main block of a PC keyboard).
const KeysymTable &keysymTable()
{
    // Several virtual keys appear twice, and keysymForVirtualKey() returns the earlier entry: 0x24
    // gives 0xFF50 rather than 0xFF95, and 0x70 gives 0xFF91 rather than 0xFFBE. Reordering the
    // lines changes those answers.
    static const KeysymTable table = [] {
        KeysymTable t;
        t.add(0xFF08, 0x08);
        t.add(0xFF09, 0x09);
        t.add(0xFF0B, 0x0C);
        t.add(0xFF0D, 0x0D);
        t.add(0xFF13, 0x13);
        t.add(0xFF1B, 0x1B);
        t.add(0xFFFF, 0x2E, true);
        t.add(0xFF21, 0x19);
        t.add(0xFF2E, 0x15);
        t.add(0xFF50, 0x24, true);
        t.add(0xFF51, 0x25, true);
        t.add(0xFF52, 0x26, true);
        t.add(0xFF53, 0x27, true);
        t.add(0xFF54, 0x28, true);
        t.add(0xFF55, 0x21, true);
        t.add(0xFF56, 0x22, true);
        t.add(0xFF57, 0x23, true);
        t.add(0xFFEB, 0x5B);
        t.add(0xFF60, 0x29);
        t.add(0xFF61, 0x2C);
        t.add(0xFF62, 0x2B);
        t.add(0xFF63, 0x2D, true);
        t.add(0xFF6A, 0x2F);
        t.add(0xFF6B, 0x03, true);
        t.add(0xFF80, 0x20);
        t.add(0xFF89, 0x09);
        t.add(0xFF8D, 0x0D, true);
        t.addRange(0xFF91, 0xFF94, 0x70);
        t.add(0xFF95, 0x24);
        t.add(0xFF96, 0x25);
        t.add(0xFF97, 0x26);
        t.add(0xFF98, 0x27);
        t.add(0xFF99, 0x28);
        t.add(0xFF9C, 0x23);
        t.add(0xFF9A, 0x21);
        t.add(0xFF9B, 0x22);
        t.add(0xFF9D, 0x0C);
        t.add(0xFF9E, 0x2D);
        t.add(0xFF9F, 0x2E);
        t.add(0xFFAA, 0x6A);
        t.add(0xFFAB, 0x6B);
        t.add(0xFFAC, 0x6C);
        t.add(0xFFAD, 0x6D);
        t.add(0xFFAE, 0x6E);
        t.add(0xFFAF, 0x6F, true);
        t.addRange(0xFFB0, 0xFFB9, 0x60);
        t.addRange(0xFFBE, 0xFFD5, 0x70);
        t.add(0xFFE1, 0x10);
        t.add(0xFFE2, 0xA1);
        t.add(0xFFE3, 0x11);
        t.add(0xFFE4, 0x11, true);
        t.add(0xFFE9, 0x12);
        t.add(0xFFEA, 0xA5, true);
        return t;
    }();
    return table;
}

} // namespace

QPoint mapRemotePosition(quint16 x, quint16 y, const QSize &primaryScreen, const QRect &virtualMonitor)
{
    // The monitor's offset is added after the 16-bit truncation, so a monitor left of or above the
    // primary screen can give negative coordinates.
    if (virtualMonitor.width() > 0 && virtualMonitor.height() > 0)
        return QPoint(mapAxis(x, virtualMonitor.width(), 1920) + virtualMonitor.left(),
                      mapAxis(y, virtualMonitor.height(), 1080) + virtualMonitor.top());
    return QPoint(mapAxis(x, primaryScreen.width(), 1920), mapAxis(y, primaryScreen.height(), 1080));
}

// The two types number their actions differently: action 0 releases the left button in type 5 but
// presses it in type 6, and action 16 turns the wheel in opposite directions. Type 5 amounts are
// multiplied by 25, so 5 becomes 125, just over one notch; type 6 amounts are used as they are.
MouseEvent mouseEventFor(quint8 type, quint8 action, quint16 wheelAmount)
{
    using F = MouseEvent;
    const int n = int(wheelAmount);
    if (type == 5) {
        switch (action) {
        case 0: return { F::Move | F::LeftUp, 0 };
        case 1: return { F::LeftDown, 0 };
        case 2: return { F::MiddleDown | F::MiddleUp, 0 };
        case 3: return { F::Move, 0 };
        case 4: return { F::RightDown | F::RightUp, 0 };
        case 5: return { F::LeftDown | F::LeftUp, 0 };
        case 8: return { F::Wheel, n * 25 };
        case 16: return { F::Wheel, n * -25 };
        default: return {};
        }
    }
    if (type == 6) {
        switch (action) {
        case 0: return { F::Move | F::LeftDown, 0 };
        case 1: return { F::Move | F::LeftUp, 0 };
        case 2: return { F::Move, 0 };
        case 3: return { F::Move | F::Wheel, -n };
        case 4: return { F::Move | F::RightDown, 0 };
        case 8: return { F::Move | F::RightUp, 0 };
        case 16: return { F::Move | F::Wheel, n };
        default: return {};
        }
    }
    return {};
}

MouseEvent legacyMouseEventFor(quint8 action)
{
    using F = MouseEvent;
    switch (action) {
    case 0: return { F::Move | F::LeftDown, 0 };
    case 1: return { F::Move | F::LeftUp, 0 };
    case 4: return { F::Move, 0 };
    default: return {};
    }
}

// The pointer leads into the static table, so it stays valid and must not be freed.
const KeysymEntry *findKeysym(quint32 keysym)
{
    const KeysymTable &table = keysymTable();
    for (int i = 0; i < table.count; ++i) {
        if (table.entries[size_t(i)].keysym == keysym)
            return &table.entries[size_t(i)];
    }
    return nullptr;
}

bool isInjectableKeysym(quint32 keysym)
{
    // The gap from 127 to 159 holds control codes, not characters.
    return (keysym >= 32 && keysym <= 126) || (keysym >= 160 && keysym <= 255) || findKeysym(keysym);
}

quint32 keysymForVirtualKey(quint8 virtualKey)
{
    // Letters give the lower-case keysym: 0x41 becomes 0x61.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return quint32(virtualKey - 'A' + 'a');
    if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == ' ')
        return virtualKey;
    const KeysymTable &table = keysymTable();
    for (int i = 0; i < table.count; ++i) {
        if (table.entries[size_t(i)].virtualKey == virtualKey)
            return table.entries[size_t(i)].keysym;
    }
    return 0;
}

KeyCodeTarget keyCodeTarget(quint32 code)
{
    KeyCodeTarget target;
    if (code >= 4095) {
        // Only the low 8 bits of the difference are kept: 4160 gives virtual key 65, hence the
        // keysym of "a", while 4095 gives 0, which has no keysym.
        target.keysym = keysymForVirtualKey(quint8(code - 4095));
        return target;
    }
    // A PC scan code below 0x80 is the evdev key code; X numbers keys from 8 on.
    const int scan = int((code + 128) % 256);
    // Code 158 gives scan 30 and X key code 38; code 30 gives 158, which is out of range, so the
    // target stays empty.
    if (scan > 0 && scan < 0x80)
        target.x11Keycode = scan + 8;
    return target;
}
