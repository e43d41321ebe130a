/*
 * Lays out one datagram by zeroing the head, so bytes 9 to 11 stay zero, and writing sequence and
 * tick big-endian before the payload.
 */
#include "AudioPacketHeader.h"

#include <QtEndian>

QByteArray AudioPacketHeader::datagram(const QByteArray &payload) const
{
    if (payload.size() > kMaxPayloadBytes)
        return QByteArray();
    QByteArray bytes(kHeaderBytes, '\0');
    uchar *head = reinterpret_cast<uchar *>(bytes.data());
    head[0] = 0x80;
    head[1] = 0x60;
    qToBigEndian<quint16>(sequence, head + 2);
    qToBigEndian<quint32>(tickMs, head + 4);
    head[8] = 0x01;
    bytes.append(payload);
    return bytes;
}
