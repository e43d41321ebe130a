/*
 * Builds the picture request and takes reply fragments apart, both as big-endian fields at fixed
 * offsets. parseReply checks the sizes before it fills in a fragment; judging the type and indexes
 * and joining the payloads is left to the caller.
 */
#include "ScreenCapCodec.h"

#include <QtEndian>

namespace ScreenCapCodec {

namespace {
constexpr int kTypeOffset = 0;
constexpr int kPictureSizeOffset = 16;
constexpr int kIndexOffset = 20;
constexpr int kLastIndexOffset = 24;
constexpr int kLengthOffset = 36;
// An offset in the request; the index at 20 above belongs to the reply's header.
constexpr int kCommandOffset = 20;
const QByteArray kCommand = QByteArrayLiteral("getScreenCap");

qint32 readSigned(const QByteArray &bytes, int position)
{
    return static_cast<qint32>(readBigEndian32(bytes, position));
}
} // namespace

QByteArray request()
{
    // The 12 command bytes take positions 20 to 31, so the size stays 50, and whatever is not
    // written stays zero.
    QByteArray bytes(kRequestBytes, '\0');
    writeBigEndian32(bytes, 0, 26);
    writeBigEndian32(bytes, 12, static_cast<quint32>(kCommand.size()));
    bytes.replace(kCommandOffset, kCommand.size(), kCommand);
    return bytes;
}

ParseResult parseReply(const QByteArray &datagram, ReplyFragment *fragment)
{
    if (datagram.size() < kReplyHeaderBytes)
        return ParseResult::TooShort;
    const qint32 length = readSigned(datagram, kLengthOffset);
    // A length field of FFFFFFFF reads as -1 and is refused. In a datagram of 1044 bytes, 0 to
    // 1000 pass and 1001 is BadLength. Until this check has passed, the caller's fragment is
    // untouched.
    if (length < 0 || length > datagram.size() - kReplyHeaderBytes)
        return ParseResult::BadLength;
    fragment->type = readSigned(datagram, kTypeOffset);
    fragment->pictureSize = readSigned(datagram, kPictureSizeOffset);
    fragment->index = readSigned(datagram, kIndexOffset);
    fragment->lastIndex = readSigned(datagram, kLastIndexOffset);
    fragment->payload = datagram.mid(kReplyHeaderBytes, length);
    return ParseResult::Fragment;
}

quint32 readBigEndian32(const QByteArray &bytes, int position)
{
    Q_ASSERT(position >= 0 && position + 4 <= bytes.size());
    return qFromBigEndian<quint32>(bytes.constData() + position);
}

void writeBigEndian32(QByteArray &bytes, int position, quint32 value)
{
    Q_ASSERT(position >= 0 && position + 4 <= bytes.size());
    qToBigEndian<quint32>(value, bytes.data() + position);
}

quint64 readBigEndian64(const QByteArray &bytes, int position)
{
    Q_ASSERT(position >= 0 && position + 8 <= bytes.size());
    return qFromBigEndian<quint64>(bytes.constData() + position);
}

bool isCompleteJpeg(const QByteArray &bytes)
{
    // The casts matter where char is signed: there the byte FF is -1 and would not equal 0xFF.
    return bytes.size() > 3 && quint8(bytes.at(0)) == 0xFF && quint8(bytes.at(1)) == 0xD8
        && quint8(bytes.at(bytes.size() - 2)) == 0xFF && quint8(bytes.at(bytes.size() - 1)) == 0xD9;
}

} // namespace ScreenCapCodec
