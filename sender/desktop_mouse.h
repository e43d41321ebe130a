#pragma once

#include "WorkerHandshake.h"

#include <QObject>
#include <QString>

#include <atomic>

// Cursor channel of a mirroring run: every 16 ms one datagram with the pointer's position,
// visibility and shape to UDP 51050 of the receiver, which draws the cursor itself.
class desktop_mouse : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kPort = 51050;
    static constexpr int kPeriodMs = 16;

    explicit desktop_mouse(const QString &host);
    ~desktop_mouse() override;

    void startSendMouse();
    void stopSendMouse();

public slots:
    void doWork();
    void pauseSendMouse(bool paused);

private:
    QString m_host;
    WorkerHandshake m_worker;
    quint16 m_port = kPort;
    std::atomic<bool> m_paused { false };
};
