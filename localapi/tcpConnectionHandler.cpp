/*
 * Serves one connection on one thread: the object is both the QThread and the receiver of its
 * socket's signals. handleConnection() adopts the descriptor and admits local peers, read() passes
 * incoming bytes to the request handler, and disconnectSocket() ends the event loop. Whatever ends
 * the loop, run() then does the cleanup and deletes the socket in the thread that used it. m_mutex
 * guards the socket during reading and cleanup; m_peerMutex guards the address text that other
 * threads may ask for.
 */
#include "tcpConnectionHandler.h"

#include "QsLog.h"
#include "tcprequesthandler.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>

tcpConnectionHandler::tcpConnectionHandler(tcprequesthandler *requestHandler)
    : QThread(nullptr)
    , m_socket(new QTcpSocket)
    , m_requestHandler(requestHandler)
{
    // The object lives in the thread it represents, so its slots and the socket run there.
    moveToThread(this);
    // The socket has no parent, so it does not follow the object and must be moved separately,
    // before the thread starts.
    m_socket->moveToThread(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &tcpConnectionHandler::read);
    connect(m_socket, &QTcpSocket::disconnected, this, &tcpConnectionHandler::disconnectSocket);
    start(QThread::InheritPriority);
}

tcpConnectionHandler::~tcpConnectionHandler()
{
    QLOG_DEBUG() << "tcpConnectionHandler::~tcpConnectionHandler" << " Begin";
    // Ends the event loop and waits until run() has released the socket, so the destructor has to
    // be called from another thread.
    quit();
    wait();
    QLOG_DEBUG() << "tcpConnectionHandler::~tcpConnectionHandler" << " Over";
}

QString tcpConnectionHandler::peerAddress() const
{
    QMutexLocker lock(&m_peerMutex);
    return m_peerAddress;
}

bool tcpConnectionHandler::isLocalPeer(const QHostAddress &address)
{
    bool mapped = false;
    const QHostAddress v4(address.toIPv4Address(&mapped));
    return address.isLoopback() || (mapped && v4.isLoopback());
}

void tcpConnectionHandler::handleConnection(tSocketDescriptor descriptor)
{
    m_busy = true;
    if (!m_socket->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        qCritical("HttpConnectionHandler (%p): cannot initialize socket: %s", static_cast<void *>(this),
            qPrintable(m_socket->errorString()));
        quit(); // nothing to serve: the pool reclaims the thread
        return;
    }
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    if (!isLocalPeer(m_socket->peerAddress())) {
        // The interface drives this PC's screen and settings: nobody else may use it.
        QLOG_ERROR() << "tcpConnectionHandler: refused a peer that is not on this PC:"
                     << m_socket->peerAddress().toString();
        // Without this, abort() would trigger disconnectSocket() and report the end of a
        // connection that the request handler was never told about.
        m_socket->disconnect(this);
        m_socket->abort();
        quit();
        return;
    }
    // Bytes are announced through the event loop, after this slot has returned, so the reset comes
    // before the first handle() for this connection.
    if (m_requestHandler)
        m_requestHandler->reset(m_socket);
    {
        QMutexLocker lock(&m_peerMutex);
        // Kept as text because the socket itself may be used in its own thread alone.
        m_peerAddress = m_socket->peerAddress().toString();
    }
    QLOG_DEBUG() << "tcpConnectionHandler start";
}

void tcpConnectionHandler::read()
{
    QMutexLocker lock(&m_mutex);
    // More bytes can arrive while a chunk is being handled, so it reads until nothing is left. A
    // chunk is whatever has arrived and need not match one message.
    while (m_socket && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->readAll();
        if (m_requestHandler)
            m_requestHandler->handle(m_socket, chunk);
    }
}

void tcpConnectionHandler::disconnectSocket()
{
    QMutexLocker lock(&m_mutex);
    QLOG_ERROR() << "tcpConnectionHandler::disconnectSocket" << "disconnect socket begin" << this;
    if (m_requestHandler && !m_socket->peerAddress().toString().isEmpty())
        m_requestHandler->handleDisConnect(m_socket);
    QLOG_ERROR() << "tcpConnectionHandler::disconnectSocket" << "disconnect socket over" << this;
    // The connection is over for good: end the thread, so the pool can reclaim it.
    quit();
}

void tcpConnectionHandler::run()
{
    // An exception leaving run() would end the whole program; caught here, it ends this connection
    // and the cleanup below still happens.
    try {
        exec();
    } catch (...) {
        qCritical("HttpConnectionHandler (%p): an uncatched exception occured in the thread", static_cast<void *>(this));
    }
    if (m_requestHandler) {
        QLOG_DEBUG() << this << " close " << peerAddress() << " " << m_requestHandler->port();
    }
    QMutexLocker lock(&m_mutex);
    QLOG_DEBUG() << "tcpConnectionHandler run close begin" << this;
    // Closing the socket would otherwise call disconnectSocket(), which locks m_mutex while it is
    // already held here.
    m_socket->disconnect(this);
    // Covers a thread that is ended while its peer is still connected; an empty address means
    // there is no connection to report.
    if (m_requestHandler && !m_socket->peerAddress().toString().isEmpty())
        m_requestHandler->handleDisConnect(m_socket);
    m_socket->close();
    delete m_socket;
    // read() tests this pointer under the same mutex, so it finds null rather than a deleted
    // socket.
    m_socket = nullptr;
    // Cleared after the socket is gone, so the handler does not appear idle while it is still
    // cleaning up.
    m_busy = false;
    QLOG_DEBUG() << "tcpConnectionHandler run close over" << this;
}
