// Input: one byte giving the piece size (0 means all at once), then the message bytes.
#include "HttpFeed.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::silenceQtMessages();
    if (size == 0)
        return 0;
    const int pieceBytes = data[0] == 0 ? int(size) : data[0];
    HttpRequest request;
    fuzz::feedInPieces(request, QByteArray(reinterpret_cast<const char *>(data + 1), int(size - 1)), pieceBytes);
    // Touch what users read.
    (void)request.getPath();
    (void)request.getParameterMap();
    (void)request.getCookieMap();
    return 0;
}
