#pragma once

#include "WakeableWait.h"
#include "receiver_device.h"

#include <QList>
#include <QThread>

#include <atomic>

class QUdpSocket;

// Finds receiver boxes: broadcasts the discovery query about every four seconds and hands
// every batch of answers to its owner, on a thread of its own.
class desktop_mdns : public QThread {
    Q_OBJECT
public:
    struct Options {
        int queryIntervalMs = 4000;
    };

    desktop_mdns();
    explicit desktop_mdns(const Options &options);
    ~desktop_mdns() override;

    void startDiscovery();
    void setPaused(bool paused);
    void stopDiscovery();

signals:
    // Each batch travels by value: every connected receiver gets its own copy.
    void notifyResults(QList<receiver_device> devices);

protected:
    void run() override;

private:
    // Hands on the answers waiting (at most one batch); returns how many datagrams it read.
    int readAnswers(QUdpSocket *socket);
    void sendQuery(QUdpSocket *socket, const QByteArray &query);

    const Options m_options;
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_stopRequest { false };
    std::atomic<bool> m_paused { false };
    // The loop rests on it; a stop or a change of pause ends the rest.
    corvane::platform::WakeableWait m_rest;
};
