/*
 * Turns each known path into one pattern of write calls. A true second argument marks the last
 * part; where it is left out, the answer is still open when service returns.
 */
#include "ScriptedRequestHandler.h"

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <stdexcept>

void ScriptedRequestHandler::service(HttpRequest &request, HttpResponse &response)
{
    const QByteArray path = request.getPath();
    if (path == "/length") {
        response.write("abc", true);
    } else if (path == "/chunked") {
        response.write("abc");
    } else if (path == "/silent") {
    } else if (path == "/echo") {
        response.write(request.getBody(), true);
    } else if (path == "/big") {
        const QByteArray piece(65536, 'x');
        // A full run takes 128 pieces of 64 KiB; a lost connection ends it sooner.
        for (int sent = 0; sent < kBigBytes && response.isConnected(); sent += piece.size())
            response.write(piece);
        // Counted on both ways out of the loop, so a test can wait for it.
        bigAnswersEnded.ref();
    } else if (path == "/throw") {
        response.write("abc");
        throw std::runtime_error("scripted failure");
    } else {
        HttpRequestHandler::service(request, response);
    }
}
