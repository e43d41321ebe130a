/*
 * Turns incoming TCP connections into work for pooled handler threads. listen() creates the pool
 * if there is none and binds the port. For a new connection incomingConnection() asks the pool for
 * a handler and passes it the descriptor by signal, or answers 503 itself when it gets none.
 * close() drops the pool, after which listen() can start afresh.
 */
#include "HttpListener.h"

#include "HttpConnectionHandlerPool.h"

#include <QSettings>
#include <QTcpSocket>

#include <unistd.h>

HttpListener::HttpListener(QSettings *settings, HttpRequestHandler *requestHandler, QObject *parent)
    : QTcpServer(parent)
    , m_settings(settings)
    , m_requestHandler(requestHandler)
{
    // A queued signal can carry this type only once it is registered under the name used in the
    // signature.
    qRegisterMetaType<tSocketDescriptor>("tSocketDescriptor");
    listen();
}

HttpListener::~HttpListener()
{
    // The handler threads reach the request handler and the settings; they must be
    // joined before either goes away.
    close();
    qDebug("HttpListener: destroyed");
}

void HttpListener::listen()
{
    if (!m_pool)
        m_pool = new HttpConnectionHandlerPool(m_settings, m_requestHandler);
    const QString host = m_settings ? m_settings->value("host").toString() : QString();
    const QHostAddress address = host.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(host);
    if (QTcpServer::listen(address, m_port))
        qDebug("HttpListener: Listening on port %i,host %s", int(m_port), qPrintable(host));
    else
        qCritical("HttpListener: Cannot bind on port %i: %s", int(m_port), qPrintable(errorString()));
}

void HttpListener::close()
{
    // Accepting ends first, so that no new connection asks for a handler while the pool is being
    // deleted.
    QTcpServer::close();
    qDebug("HttpListener: closed");
    delete m_pool;
    m_pool = nullptr;
}

void HttpListener::incomingConnection(qintptr socketDescriptor)
{
    HttpConnectionHandler *handler = m_pool ? m_pool->getConnectionHandler() : nullptr;
    if (!handler) {
        refuseBusy(socketDescriptor);
        return;
    }
    // Connected only for this one emission, so that exactly the chosen handler gets it.
    connect(this, &HttpListener::handleConnection, handler, &HttpConnectionHandler::handleConnection);
    // A call already queued to the handler's thread is still delivered after the disconnect below.
    emit handleConnection(socketDescriptor);
    disconnect(this, &HttpListener::handleConnection, handler, &HttpConnectionHandler::handleConnection);
}

void HttpListener::refuseBusy(qintptr socketDescriptor)
{
    qDebug("HttpListener: Too many incoming connections");
    auto *socket = new QTcpSocket(this);
    // On failure the socket object has not taken the descriptor over, so it is closed by hand with
    // the system's close(), not the listener's own.
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        ::close(int(socketDescriptor));
        delete socket;
        return;
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("HTTP/1.1 503 too many connections\r\nConnection: close\r\n\r\nToo many connections\r\n");
    // Closes only after the buffered answer has been written out.
    socket->disconnectFromHost();
}
