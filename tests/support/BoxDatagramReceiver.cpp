/*
 * Binds one UDP socket and appends each datagram to a list as the event loop reports it,
 * restarting a timer that the quiet check reads.
 */
#include "BoxDatagramReceiver.h"
#include "TestEnv.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

BoxDatagramReceiver::BoxDatagramReceiver(const QHostAddress &address, quint16 port, QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_port(port)
{
    m_socket->bind(address, port);
    connect(m_socket, &QUdpSocket::readyRead, this, &BoxDatagramReceiver::readPending);
}

bool BoxDatagramReceiver::isBound() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

void BoxDatagramReceiver::readPending()
{
    while (m_socket->hasPendingDatagrams()) {
        const QByteArray data = m_socket->receiveDatagram().data();
        m_datagrams.append(data);
        m_sinceLast.start();
        emit datagramReceived(data);
    }
}

bool BoxDatagramReceiver::waitForDatagrams(int count, int timeoutMs)
{
    return corvane::test::waitUntil([&] { return m_datagrams.size() >= count; }, timeoutMs);
}

bool BoxDatagramReceiver::waitForQuiet(int quietMs, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // Silence from before the call does not count: if the last datagram came 900 ms ago and the
    // wait has run 10 ms, the quiet time is 10 ms. With none recorded yet, the wait itself is the
    // measure.
    const auto quietFor = [&] {
        return m_sinceLast.isValid() ? qMin(m_sinceLast.elapsed(), waited.elapsed()) : waited.elapsed();
    };
    return corvane::test::waitUntil([&] { return quietFor() >= quietMs; }, timeoutMs);
}
