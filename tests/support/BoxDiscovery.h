#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>

class QUdpSocket;

// The box's discovery endpoint (UDP 48689). It listens on the broadcast addresses it is
// given, so that unicast answers addressed to the PC reach the PC's socket and not the box,
// records every query, and answers each one from the box's own address.
class BoxDiscovery : public QObject {
    Q_OBJECT
public:
    struct Query {
        QByteArray bytes;
        QHostAddress destination;
        QHostAddress sender;
    };

    BoxDiscovery(const QHostAddress &boxAddress, QObject *parent = nullptr);
    ~BoxDiscovery() override;

    bool listen(const QList<QHostAddress> &broadcastAddresses);
    // What the box answers to each query; empty: stays silent.
    void setAnswer(const QByteArray &answer) { m_answer = answer; }
    // Sends one datagram to the PC as an answer would travel.
    void sendAnswer(const QByteArray &answer, const QHostAddress &pc);

    const QList<Query> &queries() const { return m_queries; }
    void clearQueries() { m_queries.clear(); }

signals:
    void queryReceived();

private:
    void readQueries(QUdpSocket *socket);

    QHostAddress m_boxAddress;
    QList<QUdpSocket *> m_listeners;
    QUdpSocket *m_sender;
    QByteArray m_answer;
    QList<Query> m_queries;
};
