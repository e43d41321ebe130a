/*
 * Builds the outgoing JSON messages and decodes incoming lines into a field map. The builders
 * return indented JSON spread over several lines, so a message has to pass through toLine before
 * it fits a protocol of one object per line. decodeLine goes the other way and tells apart blank,
 * unparsable and non-object input.
 */
#include "MessengerCodec.h"

#include "JsonText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <climits>

namespace MessengerCodec {

namespace {

QByteArray serialise(const QJsonObject &object)
{
    // QJsonObject keeps its keys sorted, so the order in which the builders list members does not
    // affect the bytes.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QByteArray single(const char *key, const QJsonValue &value)
{
    return serialise(QJsonObject { { QLatin1String(key), value } });
}

} // namespace

QByteArray clientInfo(const QString &clientName)
{
    return serialise(QJsonObject { { QStringLiteral("clientName"), clientName }, { QStringLiteral("clientType"), 0 },
        { QStringLiteral("reportClientInfo"), QStringLiteral("N") }, { QStringLiteral("versionCode"), 14 },
        { QStringLiteral("versionName"), QStringLiteral("1.2.0310") } });
}

QByteArray heartbeat(qint32 number) { return single("heartbeat", number); }
QByteArray requestCast(int kind) { return single("requestCast", kind); }
QByteArray cancelRequest() { return single("cancelCastRequest", QStringLiteral("N")); }
QByteArray stopCast() { return single("cancelCast", true); }
QByteArray exitFullscreen() { return single("exitFullscreen", QStringLiteral("N")); }
QByteArray goodbye() { return single("disconnect", QStringLiteral("N")); }
QByteArray replyInfo() { return single("replyInfo", QStringLiteral("N")); }

QByteArray inviteAnswer(int answer)
{
    return serialise(
        QJsonObject { { QStringLiteral("replayInviteCast"), 1 }, { QStringLiteral("replyCastInvite"), answer } });
}

QByteArray toLine(const QByteArray &message)
{
    QByteArray line = message;
    // Loses no content: JSON writes a line feed inside a string as an escape, so the raw ones are
    // layout only. A heartbeat of 5, spread over three lines, becomes {    "heartbeat": 5} and one
    // line feed.
    line.replace('\n', QByteArray());
    line.append('\n');
    return line;
}

LineResult decodeLine(const QByteArray &line, QVariantMap *fields)
{
    if (line.isEmpty())
        return LineResult::Empty;
    QJsonParseError error;
    const QJsonDocument document = corvane::readJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        return LineResult::NotJson;
    if (!document.isObject())
        return LineResult::NotObject;
    const QJsonObject object = document.object();
    // Reached only for a valid object; on the other results the caller's map keeps its old
    // content.
    fields->clear();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Leaving null members out makes a null field look absent to a caller that tests with
        // contains.
        if (it.value().isNull())
            continue;
        if (it.value().isDouble()) {
            // Kept within int range, so that reading the value as an integer is defined.
            const double bounded = qBound(double(INT_MIN), it.value().toDouble(), double(INT_MAX));
            // For example, 3000000000 is stored as 2147483647.
            fields->insert(it.key(), bounded);
        } else {
            fields->insert(it.key(), it.value().toVariant());
        }
    }
    return LineResult::Object;
}

} // namespace MessengerCodec
