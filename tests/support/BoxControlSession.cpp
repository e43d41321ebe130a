/*
 * Plays the box's control session, answering RTSP-style requests and keeping them for tests to
 * inspect. It listens from construction on; readClient() cuts complete requests out of the buffer,
 * stores each, has reply() answer it and then emits requestReceived(). The buffer is shared by all
 * connections, so only one client at a time makes sense.
 */
#include "BoxControlSession.h"
#include "TestEnv.h"

#include <QTcpSocket>

BoxControlSession::BoxControlSession(const QHostAddress &address, QObject *parent)
    : BoxTcpEndpoint(address, 51040, parent)
{
    listen();
}

void BoxControlSession::accepted(QTcpSocket *socket)
{
    // Half a request left by an earlier connection would otherwise become the start of the new
    // one's first request.
    m_pending.clear();
    connect(socket, &QTcpSocket::readyRead, this, &BoxControlSession::readClient);
}

bool BoxControlSession::waitForRequest(const QByteArray &method, int timeoutMs)
{
    // Requests recorded before the call count too, so the wait may end at once.
    const auto seen = [&] {
        for (const Request &request : qAsConst(m_requests))
            if (request.method == method)
                return true;
        return false;
    };
    return corvane::test::waitUntil(seen, timeoutMs);
}

void BoxControlSession::readClient()
{
    const QByteArray bytes = client()->readAll();
    m_received += bytes;
    m_pending += bytes;
    for (;;) {
        const int end = m_pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        request.head = m_pending.left(end + 4);
        request.headerLines = m_pending.left(end).split('\n');
        // Splitting at the newline leaves a carriage return on the lines, which trimming removes.
        for (QByteArray &line : request.headerLines)
            line = line.trimmed();
        request.method = request.headerLines.value(0).split(' ').value(0);
        int bodyLength = 0;
        for (const QByteArray &line : qAsConst(request.headerLines)) {
            if (line.startsWith("CSeq: "))
                request.cseq = line.mid(6).toInt();
            if (line.startsWith("Content-Length: "))
                bodyLength = line.mid(16).toInt();
        }
        // The body is not complete yet. Nothing has been removed, so the next read parses the same
        // head again.
        if (m_pending.size() < end + 4 + bodyLength)
            return;
        request.body = m_pending.mid(end + 4, bodyLength);
        m_pending.remove(0, end + 4 + bodyLength);
        // Stored and answered before the signal, so a slot already finds the request in the list.
        m_requests.append(request);
        reply(request);
        emit requestReceived(request.method);
    }
}

void BoxControlSession::reply(const Request &request)
{
    if (m_silent || !client() || request.method == "TEARDOWN")
        return;
    QByteArray body;
    // Both setups use the same method; only the one with an AspectRatio header gets the video
    // reply.
    if (request.method == "SETUP")
        body = request.head.contains("AspectRatio: ") ? m_videoSetupReply : m_audioSetupReply;
    else if (request.method == "OPTIONS")
        body = m_optionsReply;
    // The client's sequence number is sent back so that it can match the reply to its request.
    // Methods without a scripted body get a length of 0.
    QByteArray head = "RTSP/1.0 200 OK\r\nCSeq: " + QByteArray::number(request.cseq) + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    write(client(), head + body);
    client()->flush();
}
