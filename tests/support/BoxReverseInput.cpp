/*
 * Builds 8-byte input messages and writes them to the newest connection. The builders all start
 * from message(), which zeroes the bytes and puts type and action into the first two; keyMessage()
 * then fills bytes 4 to 7, pointerMessage() bytes 2 to 7. The port is opened by the constructor,
 * and send() drops its bytes while no client is connected.
 */
#include "BoxReverseInput.h"

#include <QTcpSocket>
#include <QtEndian>

namespace {

QByteArray message(quint8 type, quint8 action)
{
    QByteArray bytes(8, '\0');
    bytes[0] = char(type);
    bytes[1] = char(action);
    return bytes;
}

QByteArray keyMessage(quint8 type, quint8 action, quint32 value)
{
    QByteArray bytes = message(type, action);
    // Bytes 2 and 3 stay zero: keysym 0x41 pressed becomes 04 01 00 00 00 00 00 41.
    qToBigEndian<quint32>(value, reinterpret_cast<uchar *>(bytes.data()) + 4);
    return bytes;
}

QByteArray pointerMessage(quint8 type, quint8 action, quint16 x, quint16 y, quint16 wheel, bool bigEndian)
{
    QByteArray bytes = message(type, action);
    uchar *p = reinterpret_cast<uchar *>(bytes.data());
    const quint16 values[] = { x, y, wheel };
    // The three values land at offsets 2, 4 and 6. An x of 258 is written as 01 02 in big-endian
    // order and as 02 01 in little-endian order.
    for (int i = 0; i < 3; ++i) {
        if (bigEndian)
            qToBigEndian<quint16>(values[i], p + 2 + 2 * i);
        else
            qToLittleEndian<quint16>(values[i], p + 2 + 2 * i);
    }
    return bytes;
}

} // namespace

BoxReverseInput::BoxReverseInput(const QHostAddress &address, QObject *parent)
    : BoxTcpEndpoint(address, 52020, parent)
{
    listen();
}

void BoxReverseInput::send(const QByteArray &bytes)
{
    if (!client())
        return;
    write(client(), bytes);
    client()->flush();
}

QByteArray BoxReverseInput::keysymMessage(quint32 keysym, bool down)
{
    return keyMessage(4, down ? 1 : 0, keysym);
}

QByteArray BoxReverseInput::unicodeMessage(quint32 character)
{
    return keyMessage(3, 0, character);
}

QByteArray BoxReverseInput::keyCodeMessage(quint32 code, bool down)
{
    return keyMessage(7, down ? 1 : 0, code);
}

QByteArray BoxReverseInput::mouseMessage(quint8 action, quint16 x, quint16 y, quint16 wheel)
{
    return pointerMessage(5, action, x, y, wheel, true);
}

QByteArray BoxReverseInput::mouseMessageLE(quint8 action, quint16 x, quint16 y, quint16 wheel)
{
    return pointerMessage(6, action, x, y, wheel, false);
}

QByteArray BoxReverseInput::touchMessage(quint8 action, quint16 x, quint16 y)
{
    return pointerMessage(2, action, x, y, 0, true);
}
