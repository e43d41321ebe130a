#pragma once

#include <QByteArray>
#include <QtGlobal>

// The picture pull's datagrams (UDP 48689 on the receiver): the fixed 50-byte request and
// the reply fragments, a 44-byte big-endian header and their payload.
namespace ScreenCapCodec {

constexpr quint16 kPort = 48689;
constexpr int kRequestBytes = 50;
constexpr int kReplyHeaderBytes = 44;
constexpr qint32 kPictureFragmentType = 1;

struct ReplyFragment {
    qint32 type = 0;
    qint32 pictureSize = 0;
    qint32 index = 0;
    qint32 lastIndex = 0;
    QByteArray payload;
};

enum class ParseResult { Fragment, TooShort, BadLength };

QByteArray request();
// Reads one reply datagram. The payload is exactly the `length` bytes that the header
// announces; a datagram shorter than its header or its announced payload is refused.
ParseResult parseReply(const QByteArray &datagram, ReplyFragment *fragment);

quint32 readBigEndian32(const QByteArray &bytes, int position);
void writeBigEndian32(QByteArray &bytes, int position, quint32 value);
quint64 readBigEndian64(const QByteArray &bytes, int position);
// More than 3 bytes, beginning with FF D8 and ending with FF D9.
bool isCompleteJpeg(const QByteArray &bytes);

} // namespace ScreenCapCodec
