#pragma once

#include "BoxTcpEndpoint.h"

#include <QList>

// TCP 51040 of the box: the casting control session. Every request (head and body) is
// recorded as received; SETUP, OPTIONS, SET_PARAMETER and TEARDOWN get replies whose
// bodies the test sets. On demand the box stays silent or drops the connection.
class BoxControlSession : public BoxTcpEndpoint {
    Q_OBJECT
public:
    struct Request {
        QByteArray head; // up to and including the empty line
        QByteArray body;
        QByteArray method;
        int cseq = -1;
        QList<QByteArray> headerLines;
    };

    explicit BoxControlSession(const QHostAddress &address, QObject *parent = nullptr);

    // Bodies of the replies; the video SETUP is the one that carries "AspectRatio".
    void setVideoSetupReply(const QByteArray &body) { m_videoSetupReply = body; }
    void setAudioSetupReply(const QByteArray &body) { m_audioSetupReply = body; }
    void setOptionsReply(const QByteArray &body) { m_optionsReply = body; }
    void setSilent(bool silent) { m_silent = silent; }

    QList<Request> requests() const { return m_requests; }
    QByteArray received() const { return m_received; }
    bool waitForRequest(const QByteArray &method, int timeoutMs);

signals:
    void requestReceived(const QByteArray &method);

private:
    void accepted(QTcpSocket *socket) override;
    void readClient();
    void reply(const Request &request);

    QByteArray m_pending;
    QByteArray m_received;
    QList<Request> m_requests;
    QByteArray m_videoSetupReply;
    QByteArray m_audioSetupReply;
    QByteArray m_optionsReply;
    bool m_silent = false;
};
