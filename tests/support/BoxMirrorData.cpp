#include "BoxMirrorData.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace {
constexpr int kHeaderBytes = 128;
}

quint16 BoxMirrorData::Packet::type() const
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(header.constData()) + 4);
}

BoxMirrorData::BoxMirrorData(const QHostAddress &address, bool listen, QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    if (listen)
        m_server->listen(address, 51030);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        m_client = m_server->nextPendingConnection();
        m_pending.clear();
        connect(m_client, &QTcpSocket::readyRead, this, &BoxMirrorData::readClient);
    });
}

void BoxMirrorData::dropClient()
{
    if (m_client)
        m_client->abort();
}

int BoxMirrorData::countOfType(quint16 type) const
{
    int count = 0;
    for (const Packet &packet : m_packets)
        count += packet.type() == type ? 1 : 0;
    return count;
}

bool BoxMirrorData::waitForPackets(quint16 type, int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (countOfType(type) < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return countOfType(type) >= count;
}

void BoxMirrorData::readClient()
{
    m_pending += m_client->readAll();
    while (m_pending.size() >= kHeaderBytes) {
        const quint32 length = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(m_pending.constData()));
        if (quint32(m_pending.size() - kHeaderBytes) < length)
            return;
        m_packets.append(Packet { m_pending.left(kHeaderBytes), m_pending.mid(kHeaderBytes, int(length)) });
        m_pending.remove(0, kHeaderBytes + int(length));
    }
}
