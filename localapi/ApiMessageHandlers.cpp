#include "ApiMessageHandlers.h"

#include "ApiController.h"
#include "ApiMessageHandler.h"
#include "QsLog.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>

ApiMessageHandlers::ApiMessageHandlers()
{
    ApiController::instance();
}

// Handlers belong to their connections' threads, which delete them as they end.
ApiMessageHandlers::~ApiMessageHandlers() = default;

void ApiMessageHandlers::handle(QTcpSocket *socket, QByteArray chunk)
{
    // Only this connection's thread reaches its handler, so the parse needs no lock.
    handlerFor(socket)->handleMessage(chunk);
}

void ApiMessageHandlers::reset(QTcpSocket *socket)
{
    {
        QMutexLocker lock(&m_mutex);
        QLOG_INFO() << "reset handler: " << socket->peerAddress().toString() << " socket: " << socket;
    }
    // Every connected client gets the replies from the start, whether or not it has asked yet.
    handlerFor(socket);
}

ApiMessageHandler *ApiMessageHandlers::handlerFor(QTcpSocket *socket)
{
    QMutexLocker lock(&m_mutex);
    ApiMessageHandler *handler = m_handlers.value(socket);
    if (!handler) {
        handler = new ApiMessageHandler(socket);
        m_handlers.insert(socket, handler);
    }
    return handler;
}

void ApiMessageHandlers::handleDisConnect(QTcpSocket *socket)
{
    ApiMessageHandler *handler = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_handlers.take(socket);
    }
    if (!handler)
        return;
    handler->finish();
    QLOG_INFO() << "Release handler: " << handler;
    delete handler; // in its own thread: the connection's
}

int ApiMessageHandlers::handlerCount()
{
    QMutexLocker lock(&m_mutex);
    return m_handlers.size();
}
