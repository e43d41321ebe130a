#pragma once

#include "RemoteInputService.h"

#include <QByteArray>
#include <QMutex>
#include <QRect>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QTcpSocket;
class QUdpSocket;
class RemoteInputHandler;
class desktop_mouse;
struct RemoteInputMessage;

// Reverse input of a mirroring run: reads the receiver's 8-byte input messages from its
// TCP port 52020 (the PC connects and only reads) and injects them, or, while the local
// remote-input service runs and the desktop is not extended, hands them to that service.
class pointercontrl : public QThread {
    Q_OBJECT
public:
    static constexpr quint16 kPort = 52020;
    static constexpr quint16 kServicePortA = 51060;
    static constexpr quint16 kServicePortB = 51050;

    explicit pointercontrl(const QString &host, const ServiceRunningQuery &serviceQuery = systemServiceQuery());
    ~pointercontrl() override;

    void setCursorSender(desktop_mouse *cursorSender);
    void setPaused(bool paused) { m_paused.store(paused); }
    // Where positions land in extend mode (the virtual monitor unless replaced); an empty
    // rectangle sends them to the primary screen.
    void setVirtualMonitorRect(std::function<QRect()> virtualMonitorRect);

public slots:
    void dataReceived2();

protected:
    void run() override;

private:
    void handleMessage(const RemoteInputMessage &message);
    void relay(const QByteArray &bytes);
    QRect virtualMonitor();

    QTcpSocket *m_socket;
    QString m_host;
    QByteArray m_pending;
    std::unique_ptr<RemoteInputHandler> m_handler;
    desktop_mouse *m_cursorSender = nullptr;
    QMutex m_mutex; // guards m_cursorSender and m_virtualMonitorRect
    std::function<QRect()> m_virtualMonitorRect;
    QUdpSocket *m_relaySocket = nullptr;
    bool m_serviceRunning = false;
    std::atomic<bool> m_paused { false };
    int m_messageCount = 0;
};
