#include "KeepAliveCodec.h"

#include "CommandChannel.h"
#include "HttpRequest.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

namespace KeepAliveCodec {

QByteArray optionsRequest(const QString &receiverIp, quint16 sequence, const QString &clientName, int status)
{
    return QStringLiteral("OPTIONS rtsp://%1 RTSP/1.0\r\nCSeq: %2\r\nName: %3\r\nStatus: %4\r\nSystem: 1\r\n"
                          "Content-Length: %5\r\n\r\n")
        .arg(receiverIp)
        .arg(sequence)
        .arg(CommandChannel::withoutLineBreaks(clientName))
        .arg(status)
        .arg(0)
        .toUtf8();
}

Command commandOfBody(const QByteArray &body)
{
    if (body.isEmpty())
        return Command::None;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Command::None;
    const QJsonObject object = document.object();
    if (!object.contains(QLatin1String("command")))
        return Command::None;
    switch (object.value(QLatin1String("command")).toInt()) {
    case 768:
        return Command::StartMirror;
    case 769:
        return Command::StopMirror;
    case 770:
        return Command::PauseMirror;
    default:
        return Command::None;
    }
}

QByteArray readReplyBody(QIODevice *device)
{
    HttpRequest reply;
    while (device->bytesAvailable() > 0 && reply.getStatus() != HttpRequest::complete
        && reply.getStatus() != HttpRequest::abort) {
        const qint64 before = device->bytesAvailable();
        reply.readFromSocket(device);
        if (device->bytesAvailable() >= before)
            break; // nothing taken: wait for the next exchange
    }
    return reply.getBody();
}

} // namespace KeepAliveCodec
