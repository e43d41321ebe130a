// Input: one byte giving the piece size (0 means all at once), then the bytes the receiver
// sends. They are read as the control session reads a setup reply, and the body goes to
// both setup reply parsers; the raw bytes also go to the keep-alive reply parser, which
// reads whatever the socket holds.
#include "HttpFeed.h"
#include "RtspBodies.h"
#include "desktop_rtsp.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::silenceQtMessages();
    if (size == 0)
        return 0;
    const int pieceBytes = data[0] == 0 ? int(size) : data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    HttpRequest reply;
    fuzz::feedInPieces(reply, bytes, pieceBytes);
    if (reply.getStatus() == HttpRequest::complete && reply.getBody().size() <= desktop_rtsp::kReplyBufferBytes) {
        const QByteArray body = reply.getBody();
        (void)RtspBodies::parseVideoSetupReply(body);
        (void)RtspBodies::parseAudioSetupReply(body);
    }
    (void)RtspBodies::parseOptionsReply(bytes);
    return 0;
}
