#pragma once

#include "desktop_thread.h"

#include <QString>

#include <atomic>

class QTcpSocket;

// Keeps a connection to the receiver's TCP 51060 while the presenter is connected: every
// 500 ms an OPTIONS request with the client's name and whether mirroring runs; a reply may
// ask this PC to start or stop mirroring (signalCmdFromAirplay 34 / 35).
class desktop_heartbeat : public desktop_thread {
    Q_OBJECT
public:
    struct Timings {
        int connectWaitMs = 1000;
        int periodMs = 500;
        int replyWaitMs = 1000;
        int failuresBeforeReconnect = 6;
    };

    explicit desktop_heartbeat(const char *receiverIp);
    desktop_heartbeat(const char *receiverIp, const Timings &timings);
    ~desktop_heartbeat() override;

    void setStatus(bool mirroring);

signals:
    void signalCmdFromAirplay(int status);

public slots:
    void run() override;

private:
    bool sendOptions(QTcpSocket *socket);
    void exchangeUntilSilent(QTcpSocket *socket);

    const Timings m_timings;
    const QString m_receiverIp;
    std::atomic<int> m_status { 0 };
    quint16 m_sequence = 0;
};
