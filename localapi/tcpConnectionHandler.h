#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

class QHostAddress;
class QTcpSocket;
class tcprequesthandler;

// The native descriptor of an accepted socket, as it travels to the connection's thread.
using tSocketDescriptor = qintptr;

// One accepted connection: a thread of its own whose event loop owns the socket, reads every
// chunk that arrives and hands it to the request handler. When the peer goes, the thread ends,
// so its pool can reclaim it.
class tcpConnectionHandler : public QThread {
    Q_OBJECT
public:
    explicit tcpConnectionHandler(tcprequesthandler *requestHandler);
    ~tcpConnectionHandler() override;

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }
    QString peerAddress() const;

    // Only peers on this PC may drive it.
    static bool isLocalPeer(const QHostAddress &address);

public slots:
    void handleConnection(tSocketDescriptor descriptor);
    void disconnectSocket();
    void read();

protected:
    void run() override;

private:
    mutable QMutex m_peerMutex;
    QString m_peerAddress;
    QTcpSocket *m_socket;
    QMutex m_mutex;
    std::atomic<bool> m_busy { false };
    tcprequesthandler *m_requestHandler;
};
