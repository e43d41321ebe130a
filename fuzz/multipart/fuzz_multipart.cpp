// Input: the boundary up to the first line feed, then the body of a multipart form upload.
// The head in front of it announces exactly the body's length, so every input reaches the
// splitting of the parts.
#include "HttpFeed.h"

#include <QTemporaryFile>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::silenceQtMessages();
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int lineFeed = input.indexOf('\n');
    if (lineFeed < 1 || lineFeed > 70)
        return 0;
    const QByteArray boundary = input.left(lineFeed);
    const QByteArray body = input.mid(lineFeed + 1);
    if (body.isEmpty())
        return 0;

    const QByteArray message = "POST /upload HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + boundary
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    HttpRequest request;
    fuzz::feedInPieces(request, message, message.size());

    // Read back what an upload handler reads: the fields and every uploaded file.
    const auto parameters = request.getParameterMap();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (QTemporaryFile *file = request.getUploadedFile(it.key())) {
            file->seek(0);
            (void)file->readAll();
        }
    }
    return 0;
}
