#pragma once

#include "MessengerReader.h"
#include "desktop_thread.h"

#include <QByteArray>
#include <QMutex>
#include <QQueue>
#include <QString>

class QTcpSocket;

// Transport of the messenger line: connects to the receiver's TCP 57395 on a thread of its
// own, reconnects whenever the connection is lost or cannot be made (at most one attempt
// per connection wait), writes the queued lines in order and delivers what arrives as
// complete lines (an unfinished line waits for its line feed unless it is a whole JSON
// object already).
class SocketOwner : public desktop_thread {
    Q_OBJECT
public:
    explicit SocketOwner(const QString &receiverIp, int connectWaitMs = 3000);
    ~SocketOwner() override;

signals:
    void receCmd(QString text);
    void socketConnectSignal();

public slots:
    void read();
    void write(QByteArray data);
    void connectServer(QString receiverIp);
    void disconnectServer();

protected:
    void run() override;

private:
    bool takeMessage(QByteArray *message);
    void clearQueue();
    bool queueEmpty();
    void serveConnection();
    QString receiverIp();

    const int m_connectWaitMs;
    QTcpSocket *m_socket = nullptr;
    QMutex m_queueLock; // guards the queue and the address
    QString m_receiverIp;
    QQueue<QByteArray> m_queue;
    MessengerReader m_reader;
};
