#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>

#include <memory>

class QTcpSocket;

// The box's sending side of mirroring to the PC: RTSP-style requests on the PC's control
// port (51040) and the framed H.264 stream on its data port (51030). Requests and replies
// are kept as raw bytes so tests compare them byte for byte.
class BoxMirrorSource {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit BoxMirrorSource(const QHostAddress &boxAddress,
                             const QHostAddress &pcAddress = QHostAddress(QStringLiteral("127.0.0.1")));
    ~BoxMirrorSource();
    BoxMirrorSource(const BoxMirrorSource &) = delete;
    BoxMirrorSource &operator=(const BoxMirrorSource &) = delete;

    // Control connection.
    bool connectControl(int timeoutMs = 5000);
    // "METHOD url RTSP/1.0", "CSeq" (when cseq >= 0), the headers, "Content-Length" with a body.
    static QByteArray buildRequest(const QByteArray &method, const QByteArray &url, int cseq,
                                   const Headers &headers = {}, const QByteArray &body = {});
    // Sends the bytes in pieces of chunkBytes (0: at once), each piece its own write.
    void sendControl(const QByteArray &bytes, int chunkBytes = 0);
    // One reply: status line and headers up to the empty line, then Content-Length bytes.
    // Empty when none arrives in time.
    QByteArray readReply(int timeoutMs = 5000);
    QByteArray request(const QByteArray &method, const QByteArray &url, int cseq, const Headers &headers = {},
                       const QByteArray &body = {});
    // True when the PC closed the control connection within the time.
    bool waitControlClosed(int timeoutMs = 5000);
    QByteArray controlReceived() const { return m_controlReceived; }

    // SETUP and TEARDOWN body: the binary property list {"streams": [{"type": streamType}]}.
    static QByteArray streamsBody(quint64 streamType);

    // Data connection.
    bool connectData(int timeoutMs = 5000);
    static QByteArray framePacket(quint16 payloadType, const QByteArray &payload, quint64 timestamp = 0);
    static QByteArray packetHeader(quint32 payloadLength, quint16 payloadType, quint64 timestamp = 0);
    void sendData(const QByteArray &bytes, int chunkBytes = 0);
    bool waitDataClosed(int timeoutMs = 5000);

private:
    bool connectSocket(QTcpSocket *socket, quint16 port, int timeoutMs);
    void writeAll(QTcpSocket *socket, const QByteArray &bytes, int chunkBytes);
    static bool waitClosed(QTcpSocket *socket, int timeoutMs);

    QHostAddress m_boxAddress;
    QHostAddress m_pcAddress;
    std::unique_ptr<QTcpSocket> m_control;
    std::unique_ptr<QTcpSocket> m_data;
    QByteArray m_controlReceived;
    QByteArray m_pending;
};
