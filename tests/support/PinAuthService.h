#pragma once

#include "BoxTcpEndpoint.h"
#include "RecordedHttpRequest.h"

#include <QList>

// A PIN authentication service on its own loopback address: it answers every HTTP request
// with one scripted body (or not at all) and records what each request carried.
class PinAuthService : public BoxTcpEndpoint {
    Q_OBJECT
public:
    using Request = RecordedHttpRequest;

    PinAuthService(const QHostAddress &address, quint16 port, QObject *parent = nullptr);
    ~PinAuthService() override;

    QString url() const;
    void setAnswer(const QByteArray &body) { m_answer = body; }
    // Misbehaviour: never answers, or answers late.
    void setSilent(bool silent) { m_silent = silent; }
    void setAnswerDelayMs(int delayMs) { m_answerDelayMs = delayMs; }

    const QList<Request> &requests() const { return m_requests; }

signals:
    void requestReceived();

private:
    void accepted(QTcpSocket *socket) override;

    QHostAddress m_address;
    quint16 m_port;
    QByteArray m_answer = "{\"status\":\"OK\",\"ipAddress\":\"127.0.0.2\"}";
    bool m_silent = false;
    int m_answerDelayMs = 0;
    QList<Request> m_requests;
};
