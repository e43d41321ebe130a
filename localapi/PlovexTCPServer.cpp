/*
 * Accepts connections on the loopback address and passes each to a handler thread from the pool.
 * listen() creates the pool before the port opens, incomingConnection() takes a handler from it,
 * and close() deletes it. Between close() and the next listen() m_pool is null, so the other
 * methods test it first.
 */
#include "PlovexTCPServer.h"

#include "QsLog.h"
#include "tcpconnectionhandlerpool.h"
#include "tcprequesthandler.h"

#include <QHostAddress>
#include <QTcpSocket>

PlovexTCPServer::PlovexTCPServer(tcprequesthandler *requestHandler)
    : QTcpServer(nullptr)
    , m_requestHandler(requestHandler)
{
    // The descriptor reaches the handler through a queued signal, which needs its type registered
    // by name.
    qRegisterMetaType<tSocketDescriptor>("tSocketDescriptor");
}

PlovexTCPServer::~PlovexTCPServer()
{
    close();
}

void PlovexTCPServer::listen(int port)
{
    m_port = port;
    // The pool must exist before the port opens, because incomingConnection() refuses connections
    // without one. Listening again after close() makes a new pool.
    if (!m_pool)
        m_pool = new tcpconnectionhandlerpool(m_requestHandler);
    if (m_requestHandler)
        m_requestHandler->setPort(port);
    // Loopback only: the interface drives this PC's screen and settings.
    QTcpServer::listen(QHostAddress::LocalHost, quint16(port));
    // Failure is not returned to the caller; isListening() and the log are the ways to learn of
    // it.
    if (isListening()) {
        QLOG_DEBUG() << QString::asprintf("HttpListener: Listening on port %i", port);
    } else {
        QLOG_DEBUG() << QString::asprintf("HttpListener: Cannot bind on port %i: %s", port, qPrintable(errorString()));
    }
}

void PlovexTCPServer::close()
{
    // The port closes first, so no new connection can ask for a handler while the pool is being
    // deleted.
    QTcpServer::close();
    delete m_pool;
    m_pool = nullptr;
}

void PlovexTCPServer::deleteHandler(const QString &peerAddress)
{
    if (m_pool)
        m_pool->deleteHandler(peerAddress);
}

void PlovexTCPServer::cleanup()
{
    if (m_pool)
        m_pool->cleanup(true);
}

int PlovexTCPServer::handlerCount() const
{
    return m_pool ? m_pool->handlerCount() : 0;
}

void PlovexTCPServer::incomingConnection(qintptr descriptor)
{
    tcpConnectionHandler *handler = m_pool ? m_pool->getConnectionHandler() : nullptr;
    if (!handler) {
        QLOG_ERROR() << "PlovexTCPServer: too many connections open; a new one is closed";
        QTcpSocket refused;
        // The descriptor is owned here once accepted. Giving it to a temporary socket and aborting
        // that closes it; a plain return would leave it open.
        refused.setSocketDescriptor(descriptor);
        refused.abort();
        return;
    }
    // The signal is tied to this one handler just for the emit. The handler lives in its own
    // thread, so the call is queued there and still arrives after the disconnect. Left connected,
    // the handler would also receive the descriptors of later connections.
    connect(this, &PlovexTCPServer::handleConnection, handler, &tcpConnectionHandler::handleConnection);
    emit handleConnection(descriptor);
    disconnect(this, &PlovexTCPServer::handleConnection, handler, &tcpConnectionHandler::handleConnection);
}
