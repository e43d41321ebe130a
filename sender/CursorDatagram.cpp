/*
 * Fills a zeroed head with little-endian fields and appends the shape when it fits.
 */
#include "CursorDatagram.h"

#include <QtEndian>

QByteArray CursorDatagram::bytes() const
{
    // The limit is 65507 - 32 = 65475 bytes; without the shape, position and visibility still go
    // out.
    const bool withShape = png.size() <= kMaxDatagramBytes - kHeadBytes;
    QByteArray datagram(kHeadBytes, '\0');
    uchar *head = reinterpret_cast<uchar *>(datagram.data());
    qToLittleEndian<quint32>(kMagic, head);
    qToLittleEndian<quint32>(visible ? 1 : 0, head + 4);
    qToLittleEndian<qint32>(x, head + 8);
    qToLittleEndian<qint32>(y, head + 12);
    if (withShape) {
        qToLittleEndian<quint32>(quint32(png.size()), head + 16);
        datagram.append(png);
    }
    return datagram;
}
