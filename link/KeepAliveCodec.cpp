/*
 * Writes the keep-alive request, collects the reply through HttpRequest and maps the command
 * number in its JSON body to a Command. A body that is empty, not a JSON object or without a known
 * number yields None, so a caller can pass on what readReplyBody returned without checking it
 * first.
 */
#include "KeepAliveCodec.h"

#include "CommandChannel.h"
#include "HttpRequest.h"
#include "JsonText.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

namespace KeepAliveCodec {

QByteArray optionsRequest(const QString &receiverIp, quint16 sequence, const QString &clientName, int status)
{
    // The name goes into a header line of its own, so its line breaks are removed; one left in
    // would end that line early and start another.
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
    const QJsonDocument document = corvane::readJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Command::None;
    const QJsonObject object = document.object();
    if (!object.contains(QLatin1String("command")))
        return Command::None;
    // toInt gives 0 for a value that is not a number, which lands in the default case.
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

QByteArray readReplyBody(QIODevice *device, int restWaitMs)
{
    HttpRequest reply;
    QElapsedTimer waited;
    waited.start();
    const auto finished = [&reply] {
        return reply.getStatus() == HttpRequest::complete || reply.getStatus() == HttpRequest::abort;
    };
    while (!finished()) {
        if (device->bytesAvailable() > 0) {
            const qint64 before = device->bytesAvailable();
            reply.readFromSocket(device);
            // Without this exit, a parser that takes no bytes would keep the loop spinning on the
            // same data.
            if (device->bytesAvailable() >= before)
                break; // nothing taken: wait for the next exchange
            continue;
        }
        // A reply that has begun may still be on its way in pieces.
        const qint64 left = restWaitMs - waited.elapsed();
        // restWaitMs is one budget for the whole reply, not for each piece: with 200 ms allowed
        // and 150 used, the next wait lasts at most 50. At 0 only bytes already held are read.
        if (left <= 0 || !device->waitForReadyRead(int(left)))
            break;
    }
    return reply.getBody();
}

} // namespace KeepAliveCodec
