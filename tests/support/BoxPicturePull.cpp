/*
 * Plays the sending end of a picture transfer over UDP. Each datagram that arrives is stored with
 * its sender and arrival time, answered with the preset datagrams if there are some, and then
 * signalled. send() takes its destination from the newest stored request, so nothing goes out
 * before one has come in. The static builders use no object state, so replies can be prepared
 * beforehand.
 */
#include "BoxPicturePull.h"

#include "TestEnv.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace {
constexpr quint16 kPicturePullPort = 48689;
constexpr int kHeaderBytes = 44;

void putBigEndian(QByteArray &bytes, int position, qint32 value)
{
    qToBigEndian<qint32>(value, bytes.data() + position);
}
} // namespace

BoxPicturePull::BoxPicturePull(const QHostAddress &boxAddress, QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    m_clock.start();
    // Discovery listens on the broadcast addresses on the same port.
    m_socket->bind(boxAddress, kPicturePullPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    connect(m_socket, &QUdpSocket::readyRead, this, &BoxPicturePull::readRequests);
}

bool BoxPicturePull::isBound() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

bool BoxPicturePull::waitForRequests(int count, int timeoutMs)
{
    return corvane::test::waitUntil([&] { return m_requests.size() >= count; }, timeoutMs);
}

QByteArray BoxPicturePull::fragment(qint32 type, qint32 pictureSize, qint32 index, qint32 lastIndex,
                                    const QByteArray &payload, qint32 length)
{
    QByteArray datagram(kHeaderBytes, '\0');
    putBigEndian(datagram, 0, type);
    putBigEndian(datagram, 16, pictureSize);
    putBigEndian(datagram, 20, index);
    putBigEndian(datagram, 24, lastIndex);
    // The lowest qint32 is the mark for "use the real size", so that zero, -1 or a length that
    // contradicts the payload can still be announced on purpose.
    putBigEndian(datagram, 36, length == kPayloadLength ? payload.size() : length);
    return datagram + payload;
}

QList<QByteArray> BoxPicturePull::fragments(const QByteArray &picture, int count)
{
    QList<QByteArray> out;
    // Rounded up so that count pieces cover the picture: 10 bytes in 4 pieces give 13 / 4 = 3,
    // hence 3, 3, 3 and 1 bytes. Count must be above zero.
    const int piece = (picture.size() + count - 1) / count;
    for (int i = 0; i < count; ++i)
        out << fragment(1, picture.size(), i, count - 1, picture.mid(i * piece, piece));
    return out;
}

void BoxPicturePull::send(const QList<QByteArray> &datagrams)
{
    if (m_requests.isEmpty())
        return;
    const Request &latest = m_requests.constLast();
    for (const QByteArray &datagram : datagrams)
        m_socket->writeDatagram(datagram, latest.sender, latest.senderPort);
}

void BoxPicturePull::readRequests()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        // Stored before answering, because send() reads the destination from the last entry.
        m_requests.append(Request { datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()),
                                    m_clock.elapsed() });
        if (!m_answer.isEmpty())
            send(m_answer);
        emit requestReceived();
    }
}
