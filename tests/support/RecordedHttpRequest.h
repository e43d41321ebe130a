#pragma once

#include <QByteArray>
#include <QMultiMap>

class HttpRequest;
class QTcpSocket;

// One HTTP request as a scripted service received it.
struct RecordedHttpRequest {
    QByteArray method;
    QByteArray path;
    QMultiMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &lowerCaseName) const { return headers.value(lowerCaseName); }
};

// Feeds what the socket holds to the parser; true, with the request filled in, once the
// parser has a whole request.
bool takeHttpRequest(QTcpSocket *socket, HttpRequest &parser, RecordedHttpRequest *request);
