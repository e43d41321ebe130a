// Input: one byte giving the piece size (0 means all at once), then the message bytes.
#include "FeedDevice.h"
#include "HttpRequest.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool initialised = [] {
        qInstallMessageHandler(quiet);
        return true;
    }();
    (void)initialised;
    if (size == 0)
        return 0;
    const int pieceBytes = data[0] == 0 ? int(size) : data[0];
    const QByteArray message(reinterpret_cast<const char *>(data + 1), int(size - 1));

    HttpRequest request;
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
    // Touch what users read.
    (void)request.getPath();
    (void)request.getParameterMap();
    (void)request.getCookieMap();
    return 0;
}
