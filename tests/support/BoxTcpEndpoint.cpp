/*
 * Runs a TCP server on one address and port and writes to its connections whole, byte by byte or
 * as paced filler. The constructor only wires the parts together; listen() opens the port. Each
 * new socket becomes the client before the subclass gets it through accepted(). write() goes
 * straight to the socket or into a per-socket queue drained by one shared timer, while stream()
 * has a timer per socket and bypasses the queues.
 */
#include "BoxTcpEndpoint.h"
#include "TestEnv.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr qint64 kStreamChunkBytes = 64 * 1024;
constexpr qint64 kMaxWaitingBytes = 1024 * 1024;
} // namespace

BoxTcpEndpoint::BoxTcpEndpoint(const QHostAddress &boxAddress, quint16 port, QObject *parent)
    : QObject(parent)
    , m_boxAddress(boxAddress)
    , m_port(port)
    , m_server(new QTcpServer(this))
    , m_byteTimer(new QTimer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &BoxTcpEndpoint::acceptConnections);
    m_byteTimer->setInterval(1);
    connect(m_byteTimer, &QTimer::timeout, this, &BoxTcpEndpoint::writeOneByteEach);
}

BoxTcpEndpoint::~BoxTcpEndpoint() = default;

bool BoxTcpEndpoint::listen()
{
    return m_server->isListening() || m_server->listen(m_boxAddress, m_port);
}

bool BoxTcpEndpoint::isListening() const
{
    return m_server->isListening();
}

void BoxTcpEndpoint::refuse()
{
    m_server->close();
}

void BoxTcpEndpoint::closeConnections()
{
    // Accepted sockets are children of the server, so this also reaches connections older than the
    // current client.
    const auto sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->close();
}

void BoxTcpEndpoint::dropClient()
{
    if (m_client)
        m_client->abort();
}

bool BoxTcpEndpoint::waitForClient(int timeoutMs)
{
    corvane::test::waitUntil([this] { return m_client != nullptr; }, timeoutMs);
    return hasClient();
}

void BoxTcpEndpoint::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_client = socket;
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The queues are keyed by raw pointer; without this removal the timer would write to a
        // deleted socket.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_byteQueues.remove(socket); });
        accepted(socket);
    }
}

void BoxTcpEndpoint::write(QTcpSocket *socket, const QByteArray &bytes)
{
    // A socket with bytes still queued keeps using the queue after single-byte mode is switched
    // off, or the new bytes would overtake the old ones.
    if (!m_singleByteWrites && !m_byteQueues.contains(socket)) {
        socket->write(bytes);
        return;
    }
    // Without Nagle's delay each byte leaves as a segment of its own.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_byteQueues[socket] += bytes;
    m_byteTimer->start();
}

void BoxTcpEndpoint::writeOneByteEach()
{
    for (auto it = m_byteQueues.begin(); it != m_byteQueues.end();) {
        it.key()->write(it.value().left(1));
        it.key()->flush();
        it.value().remove(0, 1);
        // Erasing a drained queue is what lets write() go direct again and the timer stop.
        it = it.value().isEmpty() ? m_byteQueues.erase(it) : std::next(it);
    }
    if (m_byteQueues.isEmpty())
        m_byteTimer->stop();
}

void BoxTcpEndpoint::sendFiller(qint64 totalBytes, const QByteArray &tail)
{
    if (m_client)
        stream(m_client, totalBytes, tail);
}

void BoxTcpEndpoint::stream(QTcpSocket *socket, qint64 totalBytes, const QByteArray &tail)
{
    // The mark is not cleared when the tail has gone out, so a socket takes one stream in its
    // lifetime.
    if (socket->property("streaming").toBool())
        return;
    socket->setProperty("streaming", true);
    QPointer<QTcpSocket> guarded(socket);
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, this, [guarded, timer, left = totalBytes, tail]() mutable {
        if (!guarded)
            return;
        // A negative total never counts down: one chunk is added per tick while there is room, and
        // the tail is not sent.
        if (left < 0) {
            if (guarded->bytesToWrite() < kMaxWaitingBytes)
                guarded->write(QByteArray(int(kStreamChunkBytes), 'x'));
            return;
        }
        // 150000 bytes go out as chunks of 65536, 65536 and 18928. When too much is waiting the
        // loop stops, and the next tick goes on with what is left.
        while (left > 0 && guarded->bytesToWrite() < kMaxWaitingBytes) {
            const qint64 chunk = qMin(left, kStreamChunkBytes);
            guarded->write(QByteArray(int(chunk), 'x'));
            left -= chunk;
        }
        if (left == 0) {
            guarded->write(tail);
            timer->stop();
        }
    });
    timer->start(5);
}
