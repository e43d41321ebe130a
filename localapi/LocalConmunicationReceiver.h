#pragma once

#include <QThread>

#include <atomic>

class QUdpSocket;

// Listens on UDP 48700 of this PC's loopback address for datagrams in the local control API's
// line format and recognises the one command "stopRunning" in them; it logs every datagram and
// every recognised command, and does nothing more. It polls its socket every 100 ms.
class LocalConmunicationReceiver : public QThread {
    Q_OBJECT
public:
    static constexpr quint16 kPort = 48700;

    LocalConmunicationReceiver();
    ~LocalConmunicationReceiver() override;

    void start();
    void stop();

signals:
    void signalNotifyStatus(int status);

protected:
    void run() override;

private:
    void readDatagrams();

    QUdpSocket *m_socket = nullptr;
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_stopRequest { 0 };
};
