#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The messenger line (TCP 57395): one flat JSON object per line in both directions.
namespace MessengerCodec {

constexpr quint16 kPort = 57395;

// Indented JSON, members in key order, as the receiver expects before line feeds go.
QByteArray clientInfo(const QString &clientName);
QByteArray heartbeat(qint32 number);
QByteArray requestCast(int kind); // 7 cast, 0 play file, 9 mirror control, 8 full screen
QByteArray cancelRequest();
QByteArray stopCast();
QByteArray exitFullscreen();
QByteArray goodbye();
QByteArray replyInfo();
QByteArray inviteAnswer(int answer); // 1 accept, 0 deny, 2 timed out

// One message as one line: every line feed removed, exactly one appended.
QByteArray toLine(const QByteArray &message);

enum class LineResult { Empty, NotJson, NotObject, Object };

// Pure: reads one received line; on Object, fields holds the members whose value is not null.
LineResult decodeLine(const QByteArray &line, QVariantMap *fields);

} // namespace MessengerCodec
