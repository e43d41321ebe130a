/*
 * Cuts the receiver's byte stream into 8-byte records and decodes each by fixed offsets. Types are
 * not checked, and every field is filled whatever the type, so the reader must use those that
 * apply.
 */
#include "RemoteInputMessage.h"

#include <QtEndian>

// Reads 8 bytes without a length check; raw is a copy of them.
RemoteInputMessage RemoteInputMessage::decode(const char *bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes);
    RemoteInputMessage message;
    message.raw = QByteArray(bytes, kBytes);
    message.type = p[0];
    message.action = p[1];
    if (message.type == MouseLE) {
        message.x = qFromLittleEndian<quint16>(p + 2);
        message.y = qFromLittleEndian<quint16>(p + 4);
        message.wheel = qFromLittleEndian<quint16>(p + 6);
    } else {
        message.x = qFromBigEndian<quint16>(p + 2);
        message.y = qFromBigEndian<quint16>(p + 4);
        message.wheel = qFromBigEndian<quint16>(p + 6);
    }
    // Overlaps y and wheel, which share bytes 4 to 7.
    message.keyValue = qFromBigEndian<quint32>(p + 4);
    return message;
}

std::vector<RemoteInputMessage> takeRemoteInputMessages(QByteArray &buffer)
{
    std::vector<RemoteInputMessage> messages;
    // With 19 bytes buffered, two messages are taken and 3 bytes stay.
    const int whole = buffer.size() / RemoteInputMessage::kBytes;
    messages.reserve(size_t(whole));
    for (int i = 0; i < whole; ++i)
        messages.push_back(RemoteInputMessage::decode(buffer.constData() + i * RemoteInputMessage::kBytes));
    buffer.remove(0, whole * RemoteInputMessage::kBytes);
    return messages;
}
