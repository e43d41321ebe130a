// Input: one byte giving the piece size (0 means all at once), then the message bytes.
// The message is parsed once in those pieces and once whole: how the network cuts it must
// not change what a handler reads of it.
#include "HttpFeed.h"

#include <cstdint>
#include <cstdio>

namespace {

QByteArray outcome(HttpRequest &request)
{
    QByteArray text = QByteArray::number(request.getStatus()) + ' ' + request.getMethod() + ' '
        + request.getPath() + ' ' + request.getVersion() + '\n' + request.getBody() + '\n';
    const auto headers = request.getHeaderMap();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        text += it.key() + ':' + it.value() + '\n';
    const auto parameters = request.getParameterMap();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        text += it.key() + '=' + it.value() + '\n';
    const auto &cookies = request.getCookieMap();
    for (auto it = cookies.cbegin(); it != cookies.cend(); ++it)
        text += it.key() + '~' + it.value() + '\n';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::silenceQtMessages();
    if (size == 0)
        return 0;
    const int pieceBytes = data[0] == 0 ? int(size) : data[0];
    const QByteArray message(reinterpret_cast<const char *>(data + 1), int(size - 1));
    HttpRequest inPieces;
    fuzz::feedInPieces(inPieces, message, pieceBytes);
    HttpRequest whole;
    fuzz::feedInPieces(whole, message, qMax(1, message.size()));
    const QByteArray seen = outcome(inPieces);
    const QByteArray expected = outcome(whole);
    if (seen != expected) {
        fprintf(stderr, "in pieces of %d bytes:\n%s\nwhole:\n%s\n", pieceBytes, seen.constData(), expected.constData());
        __builtin_trap();
    }
    return 0;
}
