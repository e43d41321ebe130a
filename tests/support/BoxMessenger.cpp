#include "BoxMessenger.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr quint16 kMessengerPort = 57395;
}

BoxMessenger::BoxMessenger(const QHostAddress &boxAddress, QObject *parent)
    : QObject(parent)
    , m_boxAddress(boxAddress)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &BoxMessenger::acceptConnections);
}

BoxMessenger::~BoxMessenger() = default;

bool BoxMessenger::listen()
{
    return m_server->isListening() || m_server->listen(m_boxAddress, kMessengerPort);
}

void BoxMessenger::refuse()
{
    m_server->close();
}

void BoxMessenger::closeConnections()
{
    const auto sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->close();
}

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
    if (m_current)
        m_current->write(bytes);
}

void BoxMessenger::sendSplit(const QByteArray &bytes, int splitAt, int delayMs)
{
    if (!m_current)
        return;
    m_current->write(bytes.left(splitAt));
    m_current->flush();
    m_holdingReplies = true; // a real box does not write into the middle of its own line
    QPointer<QTcpSocket> socket(m_current);
    QTimer::singleShot(delayMs, this, [this, socket, rest = bytes.mid(splitAt)] {
        m_holdingReplies = false;
        if (socket)
            socket->write(rest + m_heldReplies);
        m_heldReplies.clear();
    });
}

void BoxMessenger::sendAndCloseMidLine(const QByteArray &bytes)
{
    if (!m_current)
        return;
    m_current->write(bytes.left(bytes.size() / 2));
    m_current->flush();
    m_current->close();
}

void BoxMessenger::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        m_current = socket;
        m_pending.clear();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] {
            if (m_current == socket)
                m_current = nullptr;
        });
    }
}

void BoxMessenger::readFrom(QTcpSocket *socket)
{
    const QByteArray bytes = socket->readAll();
    m_received += bytes;
    if (socket != m_current)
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
    if (m_holdingReplies)
        m_heldReplies += line;
    else
        socket->write(line);
}
