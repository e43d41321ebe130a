/*
 * Moves bytes from a socket into an HttpRequest parser and copies a finished request out, with
 * header names lowered so that lookups need one spelling.
 */
#include "RecordedHttpRequest.h"

#include "HttpRequest.h"

#include <QTcpSocket>

bool takeHttpRequest(QTcpSocket *socket, HttpRequest &parser, RecordedHttpRequest *request)
{
    while (socket->bytesAvailable() > 0 && parser.getStatus() != HttpRequest::complete
        && parser.getStatus() != HttpRequest::abort)
        parser.readFromSocket(socket);
    // False covers both an unfinished request, to be continued with the same parser, and an
    // aborted one.
    if (parser.getStatus() != HttpRequest::complete)
        return false;
    request->method = parser.getMethod();
    request->path = parser.getRawPath();
    const auto map = parser.getHeaderMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        request->headers.insert(it.key().toLower(), it.value());
    request->body = parser.getBody();
    return true;
}
