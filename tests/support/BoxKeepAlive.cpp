#include "BoxKeepAlive.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr quint16 kKeepAlivePort = 51060;
}

BoxKeepAlive::BoxKeepAlive(const QHostAddress &boxAddress, QObject *parent)
    : QObject(parent)
    , m_boxAddress(boxAddress)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &BoxKeepAlive::acceptConnections);
}

BoxKeepAlive::~BoxKeepAlive() = default;

bool BoxKeepAlive::listen()
{
    return m_server->isListening() || m_server->listen(m_boxAddress, kKeepAlivePort);
}

void BoxKeepAlive::refuse()
{
    m_server->close();
}

void BoxKeepAlive::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        m_pending.clear();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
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
            flood(socket);
        } else if (!m_silent) {
            socket->write(m_rawReply.isEmpty() ? reply(request) : m_rawReply);
        }
        emit requestReceived();
    }
}

QByteArray BoxKeepAlive::reply(const QByteArray &request)
{
    const auto match = QRegularExpression(QStringLiteral("CSeq: (\\d+)")).match(QString::fromLatin1(request));
    QByteArray body;
    if (!m_commands.isEmpty())
        body = "{\"command\": " + QByteArray::number(m_commands.takeFirst()) + "}";
    return "RTSP/1.0 200 OK\r\nCSeq: " + match.captured(1).toLatin1() + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void BoxKeepAlive::flood(QTcpSocket *socket)
{
    if (socket->property("flooding").toBool())
        return;
    socket->setProperty("flooding", true);
    QPointer<QTcpSocket> guarded(socket);
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, this, [guarded] {
        if (guarded && guarded->bytesToWrite() < 1024 * 1024)
            guarded->write(QByteArray(64 * 1024, 'x'));
    });
    timer->start(5);
}
