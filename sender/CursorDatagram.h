#pragma once

#include <QByteArray>

// One cursor datagram to UDP 51050 of the receiver: a 32-byte little-endian head (magic
// 0x2929, visible, x, y in a 1920 x 1080 space, PNG length, zeros) and the PNG shape.
struct CursorDatagram {
    static constexpr int kHeadBytes = 32;
    static constexpr quint32 kMagic = 0x2929;
    // The largest payload one UDP datagram can carry.
    static constexpr int kMaxDatagramBytes = 65507;

    bool visible = false;
    int x = 0;
    int y = 0;
    QByteArray png;

    // A shape too large for one datagram is left out (PNG length 0).
    QByteArray bytes() const;
};
