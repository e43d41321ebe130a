/*
 * Converts the header to and from its wire bytes, builds its time stamps and searches H.264 data
 * for start codes.
 */
#include "MirrorPacketHeader.h"

#include <QtEndian>

QByteArray MirrorPacketHeader::toBytes() const
{
    QByteArray bytes(kBytes, '\0');
    auto *out = reinterpret_cast<uchar *>(bytes.data());
    // Bytes 6 and 7 are skipped, which puts the time stamp at offset 8.
    qToLittleEndian<quint32>(payloadLength, out);
    qToLittleEndian<quint16>(payloadType, out + 4);
    qToLittleEndian<quint64>(timestamp, out + 8);
    return bytes;
}

std::optional<MirrorPacketHeader> MirrorPacketHeader::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() < kBytes)
        return std::nullopt;
    const auto *in = reinterpret_cast<const uchar *>(bytes.constData());
    MirrorPacketHeader header;
    header.payloadLength = qFromLittleEndian<quint32>(in);
    header.payloadType = qFromLittleEndian<quint16>(in + 4);
    header.timestamp = qFromLittleEndian<quint64>(in + 8);
    return header;
}

uint64_t mirrorTimestamp(uint32_t tickMs)
{
    const uint64_t seconds = tickMs / 1000;
    const uint32_t microseconds = (tickMs % 1000) * 1000;
    // Tick 1500 gives second 1 and 500000 microseconds, half of 2^32. At most 999000 microseconds
    // occur, so the fraction never reaches the seconds.
    const auto fraction = uint32_t(double(microseconds) * 4294967296.0 * 0.000001);
    return (seconds << 32) | fraction;
}

int findStartCode(const unsigned char *data, int length)
{
    if (!data)
        return -1;
    // At length 4 nothing is tested; a match has at least one byte behind it.
    for (int i = 0; i < length - 4; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 0 && data[i + 3] == 1)
            return i;
    }
    return -1;
}
