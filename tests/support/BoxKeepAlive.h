#pragma once

#include "BoxTcpEndpoint.h"

#include <QList>

// The box's keep-alive endpoint (TCP 51060). Records every request, and answers each with
// an RTSP-style reply: empty, or with a JSON body carrying a queued command; or misbehaves
// on demand (silence, raw bytes in place of a reply, endless bytes).
class BoxKeepAlive : public BoxTcpEndpoint {
    Q_OBJECT
public:
    BoxKeepAlive(const QHostAddress &boxAddress, QObject *parent = nullptr);
    ~BoxKeepAlive() override;

    // The next reply carries {"command": command}.
    void queueCommand(int command) { m_commands.append(command); }
    void setSilent(bool silent) { m_silent = silent; }
    // Every reply is these bytes instead (empty: a proper reply).
    void setRawReply(const QByteArray &bytes) { m_rawReply = bytes; }
    void setFlood(bool flood) { m_flood = flood; }

    int connectionCount() const { return m_connectionCount; }
    const QList<QByteArray> &requests() const { return m_requests; }
    const QByteArray &received() const { return m_received; }

signals:
    void requestReceived();

private:
    void accepted(QTcpSocket *socket) override;
    void readFrom(QTcpSocket *socket);
    QByteArray reply(const QByteArray &request);

    QList<int> m_commands;
    QByteArray m_rawReply;
    bool m_silent = false;
    bool m_flood = false;
    int m_connectionCount = 0;
    QByteArray m_received;
    QByteArray m_pending;
    QList<QByteArray> m_requests;
};
