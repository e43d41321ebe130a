#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

class tcpConnectionHandler;
class tcprequesthandler;

// Owns one connection handler per accepted connection, at most kMaxHandlers at a time; every
// second it reclaims the handlers whose connection is over.
class tcpconnectionhandlerpool : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxHandlers = 32;

    explicit tcpconnectionhandlerpool(tcprequesthandler *requestHandler);
    ~tcpconnectionhandlerpool() override;

    // A new handler, already busy; null when kMaxHandlers are alive.
    tcpConnectionHandler *getConnectionHandler();
    // Deletes the oldest handler with that peer address.
    void deleteHandler(const QString &peerAddress);
    int handlerCount();

public slots:
    // Deletes every handler whose connection is over, or with force only the oldest handler.
    void cleanup(bool force);
    void cleanup();

private:
    int reclaimFinishedLocked();

    tcprequesthandler *m_requestHandler;
    QList<tcpConnectionHandler *> m_handlers;
    QTimer m_cleanupTimer;
    QMutex m_mutex;
};
