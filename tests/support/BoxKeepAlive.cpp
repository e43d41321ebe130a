/*
 * Cuts the incoming bytes into requests at each empty line, records them, and answers according to
 * the mode set by the test; flooding takes precedence over silence, and silence over a raw reply.
 */
#include "BoxKeepAlive.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace {
constexpr quint16 kKeepAlivePort = 51060;
}

BoxKeepAlive::BoxKeepAlive(const QHostAddress &boxAddress, QObject *parent)
    : BoxTcpEndpoint(boxAddress, kKeepAlivePort, parent)
{
}

BoxKeepAlive::~BoxKeepAlive() = default;

void BoxKeepAlive::accepted(QTcpSocket *socket)
{
    ++m_connectionCount;
    // An unfinished request from an earlier connection must not run into the first one of this
    // connection.
    m_pending.clear();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
}

void BoxKeepAlive::readFrom(QTcpSocket *socket)
{
    const QByteArray bytes = socket->readAll();
    m_received += bytes;
    m_pending += bytes;
    for (int end = m_pending.indexOf("\r\n\r\n"); end >= 0; end = m_pending.indexOf("\r\n\r\n")) {
        const QByteArray request = m_pending.left(end + 4);
        m_pending.remove(0, end + 4);
        m_requests << request;
        if (m_flood) {
            stream(socket, -1);
        } else if (!m_silent) {
            write(socket, m_rawReply.isEmpty() ? reply(request) : m_rawReply);
        }
        emit requestReceived();
    }
}

QByteArray BoxKeepAlive::reply(const QByteArray &request)
{
    const auto match = QRegularExpression(QStringLiteral("CSeq: (\\d+)")).match(QString::fromLatin1(request));
    QByteArray body;
    // Each queued command is used once, oldest first: a queued 3 gives a 14-byte body and leaves
    // the queue. Raw replies leave the queue alone.
    if (!m_commands.isEmpty())
        body = "{\"command\": " + QByteArray::number(m_commands.takeFirst()) + "}";
    return "RTSP/1.0 200 OK\r\nCSeq: " + match.captured(1).toLatin1() + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
