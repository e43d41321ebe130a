#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class QTcpSocket;

// Listens during a mirroring run on the receiver's state channel (TCP 52030). When the
// receiver's user ends the mirroring ("STOP_MIRROR") the reconnect flag drops to 0, so the
// owner does not reconnect when the control connection goes down.
class MirrorStateManager : public QThread {
    Q_OBJECT
public:
    static constexpr quint16 kStatePort = 52030;

    explicit MirrorStateManager(const QString &host);
    ~MirrorStateManager() override;

    // 1 until "STOP_MIRROR" arrived, then 0 for good.
    int reconnectFlag() const { return m_reconnect; }

signals:
    void SignalStateMessag(QString message);

public slots:
    void getMessage();
    void dealStateMessage(QString message);

protected:
    void run() override;

private:
    std::atomic<int> m_reconnect { 1 };
    QTcpSocket *m_socket;
    QString m_host;
    quint16 m_port = kStatePort;
};
