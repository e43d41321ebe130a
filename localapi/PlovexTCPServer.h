#pragma once

#include "tcpConnectionHandler.h"

#include <QTcpServer>

class tcpconnectionhandlerpool;
class tcprequesthandler;

// The listening socket of the local control API. It listens on this PC's loopback address
// only; every accepted connection is set up in a thread of its own by the pool's handlers.
class PlovexTCPServer : public QTcpServer {
    Q_OBJECT
public:
    explicit PlovexTCPServer(tcprequesthandler *requestHandler);
    ~PlovexTCPServer() override;

    void listen(int port);
    void close();
    void deleteHandler(const QString &peerAddress);
    void cleanup();
    // The live handlers; 0 before the first listen.
    int handlerCount() const;

signals:
    void handleConnection(tSocketDescriptor descriptor);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    tcprequesthandler *m_requestHandler;
    tcpconnectionhandlerpool *m_pool = nullptr;
    int m_port = 0;
};
