#pragma once

#include <QByteArray>
#include <QtGlobal>

// The 12-byte RTP-style header in front of every AAC chunk sent to the receiver:
// version 2, payload type 96, sequence number, millisecond tick, then 01 00 00 00.
struct AudioPacketHeader {
    static constexpr int kHeaderBytes = 12;
    static constexpr int kDatagramBytes = 2048;
    static constexpr int kMaxPayloadBytes = kDatagramBytes - kHeaderBytes;

    quint16 sequence = 0;
    quint32 tickMs = 0;

    // Header plus payload; empty when the payload would not fit the 2048-byte datagram.
    QByteArray datagram(const QByteArray &payload) const;
};
