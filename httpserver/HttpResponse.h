#pragma once

#include "HttpCookie.h"

#include <QByteArray>
#include <QMap>

class QIODevice;

// The answer to one request on an open connection. The first write decides the framing:
// a write that is also the last carries Content-Length, several writes go out chunked,
// unless the answer says "Connection: close", in which case the body is raw and closing
// the connection ends it.
class HttpResponse {
public:
    static const qint64 kMaxBufferedBytes = 16384;
    static const int kDefaultWriteTimeoutMs = 10000;

    // writeTimeoutMs bounds each wait for a client to take buffered bytes; a client that
    // stops reading for longer loses the connection.
    explicit HttpResponse(QIODevice *socket, int writeTimeoutMs = kDefaultWriteTimeoutMs);
    HttpResponse(const HttpResponse &) = delete;
    HttpResponse &operator=(const HttpResponse &) = delete;

    void setHeader(const QByteArray &name, const QByteArray &value);
    void setHeader(const QByteArray &name, int value);
    QMap<QByteArray, QByteArray> &getHeaders() { return m_headers; }
    void setStatus(int statusCode, const QByteArray &description);
    int getStatusCode() const { return m_statusCode; }

    void write(const QByteArray &data, bool lastPart = false);
    bool hasSentLastPart() const { return m_sentLastPart; }

    void setCookie(const HttpCookie &cookie);
    QMap<QByteArray, HttpCookie> &getCookies() { return m_cookies; }

    void redirect(const QByteArray &url);
    void flush();
    bool isConnected() const;
    // Cuts the connection at once: the client sees that the answer is incomplete.
    void abort();

private:
    void writeHeaders();
    bool writeToSocket(QByteArray data);
    bool waitForRoom();

    QMap<QByteArray, QByteArray> m_headers;
    QIODevice *m_socket;
    int m_statusCode = 200;
    QByteArray m_statusText = "OK";
    bool m_sentHeaders = false;
    bool m_sentLastPart = false;
    bool m_chunkedMode = false;
    QMap<QByteArray, HttpCookie> m_cookies;
    int m_writeTimeoutMs;
};
