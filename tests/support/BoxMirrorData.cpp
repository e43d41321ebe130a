/*
 * Collects the video connection's bytes and cuts them into packets of a 128-byte header and a
 * payload whose length stands in the header's first four bytes, little-endian. While stalled,
 * nothing is read or cut.
 */
#include "BoxMirrorData.h"
#include "TestEnv.h"

#include <QTcpSocket>
#include <QtEndian>

namespace {
constexpr int kHeaderBytes = 128;
}

quint16 BoxMirrorData::Packet::type() const
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(header.constData()) + 4);
}

BoxMirrorData::BoxMirrorData(const QHostAddress &address, bool listening, QObject *parent)
    : BoxTcpEndpoint(address, 51030, parent)
{
    if (listening)
        listen();
}

void BoxMirrorData::setStalled(bool stalled)
{
    m_stalled = stalled;
    // A one-byte buffer that is never read keeps the socket from taking more off the wire.
    if (client())
        client()->setReadBufferSize(stalled ? 1 : 0);
    // Data that arrived during the stall may bring no further readyRead, so it is read here.
    if (!stalled && client())
        readClient();
}

void BoxMirrorData::accepted(QTcpSocket *socket)
{
    // Drops a partial packet; the new connection starts at a header.
    m_pending.clear();
    if (m_stalled)
        socket->setReadBufferSize(1);
    connect(socket, &QTcpSocket::readyRead, this, &BoxMirrorData::readClient);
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
    return corvane::test::waitUntil([&] { return countOfType(type) >= count; }, timeoutMs);
}

void BoxMirrorData::readClient()
{
    if (m_stalled)
        return;
    m_pending += client()->readAll();
    while (m_pending.size() >= kHeaderBytes) {
        const quint32 length = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(m_pending.constData()));
        // An incomplete packet waits for more bytes: a length of 300 needs 428 in all. The loop
        // condition keeps the subtraction from going below zero.
        if (quint32(m_pending.size() - kHeaderBytes) < length)
            return;
        m_packets.append(Packet { m_pending.left(kHeaderBytes), m_pending.mid(kHeaderBytes, int(length)) });
        m_pending.remove(0, kHeaderBytes + int(length));
    }
}
