/*
 * Supplies the fallback answer for handlers that do not override service(): status 501 with a
 * short body, complete in one write.
 */
#include "HttpRequestHandler.h"

#include "HttpRequest.h"
#include "HttpResponse.h"

HttpRequestHandler::HttpRequestHandler(QObject *parent)
    : QObject(parent)
{
}

HttpRequestHandler::~HttpRequestHandler() = default;

void HttpRequestHandler::service(HttpRequest &, HttpResponse &response)
{
    response.setStatus(501, "not implemented");
    response.write("501 not implemented", true);
}
