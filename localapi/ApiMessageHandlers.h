#pragma once

#include "tcprequesthandler.h"

#include <QHash>
#include <QMutex>

class ApiMessageHandler;

// The request handler of the local control API's server: one message handler per connection,
// created in the connection's thread when the connection is set up and deleted there when it
// ends. Constructing it creates the controller.
class ApiMessageHandlers : public tcprequesthandler {
    Q_OBJECT
public:
    ApiMessageHandlers();
    ~ApiMessageHandlers() override;

    void handle(QTcpSocket *socket, QByteArray chunk) override;
    void reset(QTcpSocket *socket) override;
    void handleDisConnect(QTcpSocket *socket) override;

    int handlerCount();

private:
    // The connection's handler, created in the connection's thread when it is first asked for.
    ApiMessageHandler *handlerFor(QTcpSocket *socket);

    QHash<QTcpSocket *, ApiMessageHandler *> m_handlers;
    QMutex m_mutex;
};
