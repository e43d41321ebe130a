/*
 * Builds the discovery query and turns a receiver's colon-separated answer into a receiver_device.
 * Parsing goes from cheap rejection to field extraction, and the record is written only once the
 * whole answer has been read, so a rejected datagram leaves it untouched.
 */
#include "DiscoveryCodec.h"

#include <QHostAddress>
#include <QStringList>
#include <QtEndian>

namespace DiscoveryCodec {

namespace {

const char kQueryName[] = "FindZorvinbox";
const QLatin1String kAnswerPrefix("Zorvinbox");

// Piece 1 of the field split at the separator; false when the field has no separator.
bool textAfterFirst(const QString &field, const QString &separator, QString *piece)
{
    // Takes only the piece between the first and second separator: "a=b=c" split at "=" gives "b".
    const QStringList pieces = field.split(separator);
    if (pieces.size() < 2)
        return false;
    *piece = pieces.at(1);
    return true;
}

} // namespace

QByteArray query()
{
    QByteArray bytes(kQuerySize, '\0');
    const quint32 nameLength = sizeof(kQueryName) - 1;
    // The length, 13 without the terminating NUL, fills bytes 12 to 15, and the name fills bytes
    // 20 to 32. The rest stays zero.
    qToBigEndian(nameLength, bytes.data() + 12);
    memcpy(bytes.data() + 20, kQueryName, nameLength);
    return bytes;
}

AnswerResult parseAnswer(const QByteArray &datagram, const QString &senderIp, receiver_device *record)
{
    const int end = datagram.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? datagram : datagram.left(end));
    if (!text.startsWith(kAnswerPrefix))
        return AnswerResult::Ignored;
    const QStringList fields = text.split(QLatin1Char(':'));
    const int count = fields.size();
    if (count < 5)
        return AnswerResult::Ignored;

    // An answer of exactly five fields has its identifier in the last one, index 4; longer answers
    // have it at index 5.
    const int snField = count >= 6 ? 5 : 4;
    QString sn;
    if (!textAfterFirst(fields.at(snField), QStringLiteral("="), &sn))
        return AnswerResult::Malformed;

    // Optional: field 6 is tried first, then field 7. If neither holds "id=", mac stays empty and
    // the answer still counts as a record.
    QString mac;
    if (count >= 7 && !textAfterFirst(fields.at(6), QStringLiteral("id="), &mac) && count >= 8)
        textAfterFirst(fields.at(7), QStringLiteral("id="), &mac);

    *record = receiver_device { fields.at(1), senderIp, mac, sn };
    return AnswerResult::Record;
}

QString plainSenderIp(const QHostAddress &sender)
{
    const QString text = sender.toString();
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 1);
}

} // namespace DiscoveryCodec
