#pragma once

#include "HttpRequestHandler.h"

#include <QAtomicInt>

// Answers by path, so the listener tests can drive every framing of the response writer:
// "/length" one last part "abc", "/chunked" "abc" in a part of its own, "/silent" nothing,
// "/echo" the request body as the last part, "/big" 8 MiB in pieces, "/throw" an exception
// after "abc"; anything else goes to the base handler.
class ScriptedRequestHandler : public HttpRequestHandler {
    Q_OBJECT
public:
    static const int kBigBytes = 8 * 1024 * 1024;

    using HttpRequestHandler::HttpRequestHandler;
    void service(HttpRequest &request, HttpResponse &response) override;

    QAtomicInt bigAnswersEnded;
};
