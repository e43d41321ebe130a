/*
 * Splits what the newest connection sends into lines, records them, and replies by itself to
 * client introductions and heartbeats when those are enabled. Scripted bytes go out on the same
 * connection. While a split line is half sent, automatic replies are held back and follow its
 * second half.
 */
#include "BoxMessenger.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr quint16 kMessengerPort = 57395;
}

BoxMessenger::BoxMessenger(const QHostAddress &boxAddress, QObject *parent)
    : BoxTcpEndpoint(boxAddress, kMessengerPort, parent)
{
}

BoxMessenger::~BoxMessenger() = default;

QList<QByteArray> BoxMessenger::linesContaining(const QByteArray &key) const
{
    QList<QByteArray> found;
    for (const QByteArray &line : m_lines) {
        if (line.contains(key))
            found << line;
    }
    return found;
}

void BoxMessenger::sendRaw(const QByteArray &bytes)
{
    if (client())
        write(client(), bytes);
}

void BoxMessenger::sendSplit(const QByteArray &bytes, int splitAt, int delayMs)
{
    if (!client())
        return;
    write(client(), bytes.left(splitAt));
    // Pushes the first part out now, so it is not joined with the rest in the socket's write
    // buffer.
    client()->flush();
    m_holdingReplies = true; // a real box does not write into the middle of its own line
    // The connection may be gone when the timer fires; then the rest and the held replies are
    // dropped.
    QPointer<QTcpSocket> socket(client());
    QTimer::singleShot(delayMs, this, [this, socket, rest = bytes.mid(splitAt)] {
        m_holdingReplies = false;
        if (socket)
            write(socket, rest + m_heldReplies);
        m_heldReplies.clear();
    });
}

void BoxMessenger::sendAndCloseMidLine(const QByteArray &bytes)
{
    if (!client())
        return;
    client()->write(bytes.left(bytes.size() / 2));
    client()->flush();
    client()->close();
}

void BoxMessenger::accepted(QTcpSocket *socket)
{
    ++m_connectionCount;
    m_pending.clear();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
}

void BoxMessenger::readFrom(QTcpSocket *socket)
{
    const QByteArray bytes = socket->readAll();
    m_received += bytes;
    // Bytes of an older connection count as received but must not mix with the line being
    // assembled.
    if (socket != client())
        return;
    m_pending += bytes;
    for (int feed = m_pending.indexOf('\n'); feed >= 0; feed = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(feed);
        m_pending.remove(0, feed + 1);
        m_lines << line;
        if (m_acceptClient && line.contains("\"reportClientInfo\""))
            reply(socket, "{\"replyClientInfo\":\"Y\"}\n");
        if (m_replyHeartbeats && line.contains("\"heartbeat\""))
            reply(socket, "{\"replyHeartbeat\":\"Y\"}\n");
        emit lineReceived(line);
    }
}

void BoxMessenger::reply(QTcpSocket *socket, const QByteArray &line)
{
    // Callers pass a line ending in a line feed, so cutting one byte leaves the bare object.
    const QByteArray framed = m_lineFeeds ? line : line.chopped(1);
    if (m_holdingReplies)
        m_heldReplies += framed;
    else
        write(socket, framed);
}
