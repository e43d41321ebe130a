#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The keep-alive exchange on the receiver's TCP 51060: an RTSP-style OPTIONS request every
// half second, and replies whose JSON body may carry a command.
namespace KeepAliveCodec {

constexpr quint16 kPort = 51060;

QByteArray optionsRequest(const QString &receiverIp, quint16 sequence, const QString &clientName, int status);

enum class Command { None, StartMirror, StopMirror, PauseMirror };

// Pure: the command in a reply body ({"command": 768 | 769 | 770}).
Command commandOfBody(const QByteArray &body);

// Reads one reply from what the device holds (bounded by the request parser's cap),
// waiting up to restWaitMs for the rest of one that arrives in pieces, and returns its
// body; bytes past the reply stay in the device.
QByteArray readReplyBody(QIODevice *device, int restWaitMs = 0);

} // namespace KeepAliveCodec
