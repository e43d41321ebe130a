#pragma once

#include "BoxTcpEndpoint.h"

#include <QList>
#include <QStringList>

// The box's command channel (TCP 8121). It answers the handshake's three queries
// ("GETPASSWORDCONFIG", "getServerInfo", "CHECKPASSWORD", the last also as the older
// receivers' probe) and records every byte received on every connection, in order.
class BoxCommandChannel : public BoxTcpEndpoint {
    Q_OBJECT
public:
    struct Connection {
        QByteArray received;
        quint64 sequence = 0; // process-wide order of connections, across boxes
    };

    BoxCommandChannel(const QHostAddress &boxAddress, QObject *parent = nullptr);
    ~BoxCommandChannel() override;

    void setPasswordConfigAnswer(const QByteArray &answer) { m_passwordConfigAnswer = answer; }
    void setServerInfo(const QByteArray &answer) { m_serverInfo = answer; }
    // Codes and passwords that "CHECKPASSWORD" accepts with "success".
    void setAcceptedSecrets(const QStringList &secrets) { m_acceptedSecrets = secrets; }
    // Misbehaviour: no answer at all, answers late, each answer in two writes, half an
    // answer and then the connection closed, or endless bytes after the first query.
    void setSilent(bool silent) { m_silent = silent; }
    void setSilentTo(const QByteArray &command) { m_silentTo = command; }
    void setAnswerDelayMs(int delayMs) { m_answerDelayMs = delayMs; }
    void setSplitAnswers(bool split) { m_splitAnswers = split; }
    void setCloseMidAnswer(bool close) { m_closeMidAnswer = close; }
    void setFlood(bool flood) { m_flood = flood; }

    const QList<Connection> &connections() const { return m_connections; }
    QByteArray allReceived() const;

signals:
    void received();

private:
    void accepted(QTcpSocket *socket) override;
    void readFrom(QTcpSocket *socket, int index);
    void answer(QTcpSocket *socket, const QByteArray &command, const QByteArray &argument);
    void writeAnswer(QTcpSocket *socket, const QByteArray &bytes);

    QList<Connection> m_connections;
    QList<QByteArray> m_pending;
    QByteArray m_passwordConfigAnswer = "passwordconfig: none";
    QByteArray m_serverInfo = "{\"name\":\"Box\",\"feature\":\"100000\",\"id\":\"00AABBCCDDEE\"}";
    QStringList m_acceptedSecrets;
    QByteArray m_silentTo;
    bool m_silent = false;
    int m_answerDelayMs = 0;
    bool m_splitAnswers = false;
    bool m_closeMidAnswer = false;
    bool m_flood = false;
};
