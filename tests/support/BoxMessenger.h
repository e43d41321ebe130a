#pragma once

#include "BoxTcpEndpoint.h"

#include <QList>

// The box's messenger line (TCP 57395). Records every byte and every line received, accepts
// the client when it introduces itself, answers heartbeats, and sends whatever the test
// scripts (modes, invitations, raw bytes, a line split over two writes).
class BoxMessenger : public BoxTcpEndpoint {
    Q_OBJECT
public:
    BoxMessenger(const QHostAddress &boxAddress, QObject *parent = nullptr);
    ~BoxMessenger() override;

    // What the box does by itself; both on by default.
    void setAcceptClient(bool accept) { m_acceptClient = accept; }
    void setReplyHeartbeats(bool reply) { m_replyHeartbeats = reply; }
    // A box that ends its messages without a line feed: every reply and every sendLine is
    // the bare object, one per write.
    void setLineFeeds(bool feeds) { m_lineFeeds = feeds; }

    // To the newest connection.
    void sendRaw(const QByteArray &bytes);
    void sendLine(const QByteArray &json) { sendRaw(m_lineFeeds ? json + '\n' : json); }
    void sendSplit(const QByteArray &bytes, int splitAt, int delayMs);
    // Half of the bytes, then the connection is closed.
    void sendAndCloseMidLine(const QByteArray &bytes);

    int connectionCount() const { return m_connectionCount; }
    const QByteArray &received() const { return m_received; }
    QList<QByteArray> lines() const { return m_lines; }
    QList<QByteArray> linesContaining(const QByteArray &key) const;

signals:
    void lineReceived(QByteArray line);

private:
    void accepted(QTcpSocket *socket) override;
    void readFrom(QTcpSocket *socket);
    void reply(QTcpSocket *socket, const QByteArray &line);

    bool m_acceptClient = true;
    bool m_replyHeartbeats = true;
    bool m_lineFeeds = true;
    bool m_holdingReplies = false;
    QByteArray m_heldReplies;
    int m_connectionCount = 0;
    QByteArray m_received;
    QByteArray m_pending;
    QList<QByteArray> m_lines;
};
