#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

// TCP 52030 of the box: the state channel; the box writes state words to the PC.
class BoxStateChannel : public QObject {
    Q_OBJECT
public:
    explicit BoxStateChannel(const QHostAddress &address, QObject *parent = nullptr);

    bool waitForClient(int timeoutMs);
    void send(const QByteArray &bytes);

private:
    QTcpServer *m_server;
    QPointer<QTcpSocket> m_client;
};
