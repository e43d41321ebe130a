#pragma once

#include "FeedDevice.h"
#include "HttpRequest.h"

#include <QByteArray>
#include <QtGlobal>

// Shared by the targets that read HTTP-style messages with HttpRequest.
namespace fuzz {

// The parsers warn about every bad input, which is all a fuzzer sends: keep Qt quiet.
inline void silenceQtMessages()
{
    static const bool silenced = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return true;
    }();
    (void)silenced;
}

// Feeds the message in pieces the way a connection does: after each arrival, parse while
// bytes wait and the message is not finished. A parser that stops taking bytes traps.
inline void feedInPieces(HttpRequest &request, const QByteArray &message, int pieceBytes)
{
    FeedDevice device;
    for (int at = 0; at < message.size(); at += pieceBytes) {
        device.feed(message.mid(at, pieceBytes));
        int steps = 0;
        while (device.bytesAvailable() > 0 && request.getStatus() != HttpRequest::complete
               && request.getStatus() != HttpRequest::abort) {
            request.readFromSocket(&device);
            if (++steps > 1000000)
                __builtin_trap(); // a step that consumes nothing would hang a connection
        }
    }
}

} // namespace fuzz
