/*
 * Collects all that the server sends in one growing buffer and lets a test wait for conditions on
 * it. The socket's signal handlers fill the buffer while a wait spins the event loop, so nothing
 * arrives in between. The parser works on a snapshot and can be called again as the buffer grows.
 */
#include "RawHttpClient.h"

RawHttpClient::RawHttpClient()
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_received += m_socket.readAll(); });
    QObject::connect(&m_socket, &QTcpSocket::connected, [this] { m_wasConnected = true; });
}

bool RawHttpClient::connectToServer(const QString &host, quint16 port)
{
    m_socket.connectToHost(host, port);
    // The flag stays set even if the server closes right after accepting, which a look at the
    // socket state between two polls could miss.
    return waitUntil([this] { return m_wasConnected; });
}

void RawHttpClient::send(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

bool RawHttpClient::waitForBytes(int count, int timeoutMs)
{
    return waitUntil([this, count] { return m_received.size() >= count; }, timeoutMs);
}

bool RawHttpClient::waitForClosed(int timeoutMs)
{
    return waitUntil([this] { return isClosed(); }, timeoutMs);
}

QByteArray RawHttpClient::exchange(const QByteArray &request, int answerBytes, int timeoutMs)
{
    // Earlier answers stay in the buffer, so this one is counted from here.
    const int before = m_received.size();
    send(request);
    waitUntil([&] { return m_received.size() - before >= answerBytes || isClosed(); }, timeoutMs);
    return m_received.mid(before);
}

ParsedAnswer parseAnswer(const QByteArray &bytes)
{
    ParsedAnswer answer;
    const int headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return answer;
    // The extra 2 keeps the last header's line end, which the search for the chunked header relies
    // on.
    answer.head = bytes.left(headEnd + 2);
    answer.statusLine = answer.head.left(answer.head.indexOf("\r\n"));
    QByteArray rest = bytes.mid(headEnd + 4);
    if (!answer.head.contains("Transfer-Encoding: chunked\r\n")) {
        answer.body = rest;
        answer.complete = true;
        return answer;
    }
    for (;;) {
        const int lineEnd = rest.indexOf("\r\n");
        if (lineEnd < 0)
            return answer;
        bool ok = false;
        const int size = rest.left(lineEnd).toInt(&ok, 16);
        // For "3\r\nabc\r\n" lineEnd is 1 and size is 3, so 1 + 2 + 3 + 2 = 8 bytes must have
        // arrived.
        if (!ok || rest.size() < lineEnd + 2 + size + 2)
            return answer;
        if (size == 0) {
            answer.complete = rest.mid(lineEnd, 4) == "\r\n\r\n";
            return answer;
        }
        answer.body += rest.mid(lineEnd + 2, size);
        rest = rest.mid(lineEnd + 2 + size + 2);
    }
}
