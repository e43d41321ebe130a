/*
 * Binds one shared listener per broadcast address and a separate sender on the box's address.
 * Queries are recorded, answered when an answer is set, and then signalled.
 */
#include "BoxDiscovery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
constexpr quint16 kDiscoveryPort = 48689;
}

BoxDiscovery::BoxDiscovery(const QHostAddress &boxAddress, QObject *parent)
    : QObject(parent)
    , m_boxAddress(boxAddress)
    , m_sender(new QUdpSocket(this))
{
    // Port 0 lets the system pick the source port; the fixed address makes answers come from the
    // box.
    m_sender->bind(m_boxAddress, 0);
}

BoxDiscovery::~BoxDiscovery() = default;

bool BoxDiscovery::listen(const QList<QHostAddress> &broadcastAddresses)
{
    for (const QHostAddress &address : broadcastAddresses) {
        auto *socket = new QUdpSocket(this);
        // A failed bind ends the loop, but listeners bound before it stay active.
        if (!socket->bind(address, kDiscoveryPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            return false;
        connect(socket, &QUdpSocket::readyRead, this, [this, socket] { readQueries(socket); });
        m_listeners.append(socket);
    }
    return true;
}

void BoxDiscovery::sendAnswer(const QByteArray &answer, const QHostAddress &pc)
{
    // The destination is the discovery port, whatever port the query was sent from.
    m_sender->writeDatagram(answer, pc, kDiscoveryPort);
}

void BoxDiscovery::readQueries(QUdpSocket *socket)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        m_queries.append(Query { datagram.data(), datagram.destinationAddress(), datagram.senderAddress() });
        if (!m_answer.isEmpty())
            sendAnswer(m_answer, datagram.senderAddress());
        emit queryReceived();
    }
}
