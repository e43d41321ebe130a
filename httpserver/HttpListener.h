#pragma once

#include "HttpConnectionHandler.h"

#include <QTcpServer>

class HttpConnectionHandlerPool;
class HttpRequestHandler;
class QSettings;

// The file sharing server's listening socket on TCP 8888: accepts in the GUI thread and
// passes each connection to a handler thread of the pool, or answers 503 when all are busy.
class HttpListener : public QTcpServer {
    Q_OBJECT
public:
    static const quint16 kPort = 8888;

    // Starts listening at once; settings is the group "listener" of the server's settings.
    HttpListener(QSettings *settings, HttpRequestHandler *requestHandler, QObject *parent = nullptr);
    ~HttpListener() override;

    void listen();
    // Stops listening and joins every handler thread.
    void close();
    HttpConnectionHandlerPool *pool() const { return m_pool; }

signals:
    void handleConnection(tSocketDescriptor socketDescriptor);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void refuseBusy(qintptr socketDescriptor);

    QSettings *m_settings;
    HttpRequestHandler *m_requestHandler;
    HttpConnectionHandlerPool *m_pool = nullptr;
    quint16 m_port = kPort;
};
