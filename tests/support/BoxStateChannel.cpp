#include "BoxStateChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

BoxStateChannel::BoxStateChannel(const QHostAddress &address, QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    m_server->listen(address, 52030);
    connect(m_server, &QTcpServer::newConnection, this, [this] { m_client = m_server->nextPendingConnection(); });
}

bool BoxStateChannel::waitForClient(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!m_client && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return !m_client.isNull();
}

void BoxStateChannel::send(const QByteArray &bytes)
{
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
}
