#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// One 8-byte input message from the receiver (TCP 52020). Positions are in a 1920 x 1080
// space; types 2 and 5 carry them big-endian, type 6 little-endian; types 3, 4 and 7 carry
// a big-endian 32-bit key value in bytes 4..7 instead.
struct RemoteInputMessage {
    enum Type : quint8 { Touch = 2, Unicode = 3, Keysym = 4, Mouse = 5, MouseLE = 6, KeyCode = 7 };
    static constexpr int kBytes = 8;

    quint8 type = 0;
    quint8 action = 0;
    quint16 x = 0;
    quint16 y = 0;
    quint16 wheel = 0;
    quint32 keyValue = 0;
    QByteArray raw;

    static RemoteInputMessage decode(const char *bytes);
};

// Takes every whole message from the front of buffer; a partial message stays for later.
std::vector<RemoteInputMessage> takeRemoteInputMessages(QByteArray &buffer);
