/*
 * Plays the sending side over two blocking TCP connections, one for requests and one for framed
 * video. connectControl() and connectData() create the sockets, so each must come before any send
 * or wait on its connection. Replies are assembled in a buffer that outlives a single read, since
 * one read may hold part of a reply or more than one. The waits do not run the event loop, so a
 * receiver that depends on the same thread's loop makes no progress meanwhile.
 */
#include "BoxMirrorSource.h"
#include "TestPlist.h"

#include <QDeadlineTimer>
#include <QTcpSocket>


namespace {
constexpr quint16 kControlPort = 51040;
constexpr quint16 kDataPort = 51030;

QByteArray streamsPlist(quint64 streamType)
{
    return testplist::streamsOfUInts({ { "type", streamType } });
}
} // namespace

BoxMirrorSource::BoxMirrorSource(const QHostAddress &boxAddress, const QHostAddress &pcAddress)
    : m_boxAddress(boxAddress)
    , m_pcAddress(pcAddress)
{
}

BoxMirrorSource::~BoxMirrorSource() = default;

bool BoxMirrorSource::connectSocket(QTcpSocket *socket, quint16 port, int timeoutMs)
{
    // Binding first makes the PC see the box's address as the peer.
    socket->bind(m_boxAddress);
    socket->connectToHost(m_pcAddress, port);
    return socket->waitForConnected(timeoutMs);
}

bool BoxMirrorSource::connectControl(int timeoutMs)
{
    m_control = std::make_unique<QTcpSocket>();
    m_controlReceived.clear();
    // Leftovers of an earlier connection would otherwise be taken for the start of the next reply.
    m_pending.clear();
    return connectSocket(m_control.get(), kControlPort, timeoutMs);
}

QByteArray BoxMirrorSource::buildRequest(const QByteArray &method, const QByteArray &url, int cseq,
                                         const Headers &headers, const QByteArray &body)
{
    QByteArray bytes = method + ' ' + url + " RTSP/1.0\r\n";
    if (cseq >= 0)
        bytes += "CSeq: " + QByteArray::number(cseq) + "\r\n";
    for (const auto &header : headers)
        bytes += header.first + ": " + header.second + "\r\n";
    if (!body.isEmpty())
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    bytes += "\r\n" + body;
    return bytes;
}

void BoxMirrorSource::writeAll(QTcpSocket *socket, const QByteArray &bytes, int chunkBytes)
{
    // Ten bytes in chunks of 4 go out as 4, 4 and 2. With empty input the step may be 0, but then
    // the loop does not run.
    const int step = chunkBytes > 0 ? chunkBytes : bytes.size();
    for (int pos = 0; pos < bytes.size(); pos += step) {
        socket->write(bytes.mid(pos, step));
        socket->waitForBytesWritten(5000);
        // Let each piece leave as a read of its own on the other side.
        if (chunkBytes > 0)
            socket->flush();
    }
}

void BoxMirrorSource::sendControl(const QByteArray &bytes, int chunkBytes)
{
    writeAll(m_control.get(), bytes, chunkBytes);
}

QByteArray BoxMirrorSource::readReply(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        const int headerEnd = m_pending.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            int bodyLength = 0;
            for (const QByteArray &line : m_pending.left(headerEnd).split('\n')) {
                // The name with its colon is 15 characters; trimming removes the space and the
                // carriage return that splitting at line feeds leaves.
                if (line.toLower().startsWith("content-length:"))
                    bodyLength = line.mid(15).trimmed().toInt();
            }
            // With the empty line found at 40 and a body of 5, the reply is 49 bytes; anything
            // after it stays for the next call.
            const int total = headerEnd + 4 + bodyLength;
            if (m_pending.size() >= total) {
                const QByteArray reply = m_pending.left(total);
                m_pending.remove(0, total);
                return reply;
            }
        }
        // Checked only after the buffer, so a complete reply already buffered is returned even if
        // the connection has ended.
        if (deadline.hasExpired() || m_control->state() != QAbstractSocket::ConnectedState)
            return {};
        if (m_control->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            const QByteArray bytes = m_control->readAll();
            m_controlReceived += bytes;
            m_pending += bytes;
        }
    }
}

QByteArray BoxMirrorSource::request(const QByteArray &method, const QByteArray &url, int cseq,
                                    const Headers &headers, const QByteArray &body)
{
    sendControl(buildRequest(method, url, cseq, headers, body));
    return readReply();
}

bool BoxMirrorSource::waitClosed(QTcpSocket *socket, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (socket->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // Waiting for data is also what lets the close be noticed; bytes that arrive meanwhile are
        // discarded, not added to controlReceived().
        if (socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            socket->readAll();
    }
    return socket->state() != QAbstractSocket::ConnectedState;
}

bool BoxMirrorSource::waitControlClosed(int timeoutMs)
{
    return waitClosed(m_control.get(), timeoutMs);
}

QByteArray BoxMirrorSource::streamsBody(quint64 streamType)
{
    return streamsPlist(streamType);
}

bool BoxMirrorSource::connectData(int timeoutMs)
{
    m_data = std::make_unique<QTcpSocket>();
    return connectSocket(m_data.get(), kDataPort, timeoutMs);
}

QByteArray BoxMirrorSource::packetHeader(quint32 payloadLength, quint16 payloadType, quint64 timestamp)
{
    QByteArray header(128, '\0');
    // Lowest byte first: a length of 300 (0x12C) becomes 2C 01 00 00. The type follows at offset 4
    // and the timestamp at 8; the other bytes stay zero.
    for (int i = 0; i < 4; ++i)
        header[i] = char(payloadLength >> (8 * i));
    header[4] = char(payloadType & 0xff);
    header[5] = char(payloadType >> 8);
    for (int i = 0; i < 8; ++i)
        header[8 + i] = char(timestamp >> (8 * i));
    return header;
}

QByteArray BoxMirrorSource::framePacket(quint16 payloadType, const QByteArray &payload, quint64 timestamp)
{
    return packetHeader(quint32(payload.size()), payloadType, timestamp) + payload;
}

void BoxMirrorSource::sendData(const QByteArray &bytes, int chunkBytes)
{
    writeAll(m_data.get(), bytes, chunkBytes);
}

bool BoxMirrorSource::waitDataClosed(int timeoutMs)
{
    return waitClosed(m_data.get(), timeoutMs);
}
