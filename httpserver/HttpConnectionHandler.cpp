/*
 * Serves one TCP connection at a time on a thread of its own and can then take another.
 * handleConnection adopts a descriptor; arriving bytes drive read, which builds a request, has
 * answerRequest pass it to the handler, and goes on while the connection stays open. A single-shot
 * timer limits the wait for a request and for the client to take the last bytes. The busy flag is
 * held until the socket disconnects or the descriptor is refused. When the event loop ends, run
 * deletes the socket, the timer and any unfinished request.
 */
#include "HttpConnectionHandler.h"

#include "HttpRequest.h"
#include "HttpRequestHandler.h"
#include "HttpResponse.h"

#include <QSettings>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

namespace {
const int kDefaultReadTimeoutMs = 10000;

bool equalsIgnoringCase(const QByteArray &value, const char *expected)
{
    return qstricmp(value.constData(), expected) == 0;
}
}

HttpConnectionHandler::HttpConnectionHandler(QSettings *settings, HttpRequestHandler *requestHandler)
    : m_settings(settings)
    , m_socket(new QTcpSocket)
    , m_readTimer(new QTimer)
    , m_requestHandler(requestHandler)
{
    m_readTimer->setSingleShot(true);
    // With this object, the socket and the timer all on the new thread, the slots run there and
    // need no locks among themselves. Socket and timer have no parent because Qt cannot move a
    // child on its own.
    moveToThread(this);
    m_socket->moveToThread(this);
    m_readTimer->moveToThread(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnectionHandler::read);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnectionHandler::disconnected);
    connect(m_readTimer, &QTimer::timeout, this, &HttpConnectionHandler::readTimeout);
    start(QThread::InheritPriority);
}

// Blocks until run has cleaned up, so it must be called from another thread: a thread cannot wait
// for itself.
HttpConnectionHandler::~HttpConnectionHandler()
{
    requestInterruption();
    quit();
    wait();
}

void HttpConnectionHandler::run()
{
    try {
        exec();
    } catch (...) {
        qCritical("HttpConnectionHandler (%p): an uncatched exception occured in the thread", static_cast<void *>(this));
    }
    // Closing can emit disconnected, whose slot stops the timer, so the socket has to go before
    // the timer does.
    m_socket->close();
    delete m_socket;
    m_socket = nullptr;
    m_readTimer->stop();
    delete m_readTimer;
    m_readTimer = nullptr;
    delete m_currentRequest;
    m_currentRequest = nullptr;
}

// Read anew at each use, so a changed setting counts from the next timer start.
int HttpConnectionHandler::readTimeoutMs() const
{
    return m_settings ? m_settings->value("readTimeout", kDefaultReadTimeoutMs).toInt() : kDefaultReadTimeoutMs;
}

void HttpConnectionHandler::handleConnection(tSocketDescriptor socketDescriptor)
{
    m_busy = true;
    // The socket is reused; a connection attempt aborted at once clears what the last
    // connection left in it.
    m_socket->connectToHost(QString(), 0);
    m_socket->abort();

    if (!m_socket->setSocketDescriptor(socketDescriptor)) {
        qCritical("HttpConnectionHandler (%p): cannot initialize socket: %s", static_cast<void *>(this),
            qPrintable(m_socket->errorString()));
        // Nobody else owns the descriptor: close it, or the client would hang on a
        // connection that nobody serves, and give the handler back to the pool.
        ::close(int(socketDescriptor));
        m_busy = false;
        return;
    }
    // Answers are gathered before they are written; small last pieces (the chunk
    // terminator) must not wait for the client's delayed acknowledgement.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_readTimer->start(readTimeoutMs());
    // A client that left in the middle of a request leaves it here, and its bytes must not mix
    // with the new connection's.
    delete m_currentRequest;
    m_currentRequest = nullptr;
}

// Works in two stages: the first expiry asks for an orderly close, and if bytes are still pending
// the timer starts again and the next expiry aborts. With the default of 10000 ms, a silent client
// that also takes no data is gone after about 20 seconds.
void HttpConnectionHandler::readTimeout()
{
    if (m_socket->state() == QAbstractSocket::ClosingState) {
        // The client does not take the rest of the last answer.
        m_socket->abort();
    } else {
        m_socket->flush();
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_readTimer->start(readTimeoutMs());
    }
    delete m_currentRequest;
    m_currentRequest = nullptr;
}

void HttpConnectionHandler::disconnected()
{
    m_socket->close();
    m_readTimer->stop();
    m_busy = false;
}

void HttpConnectionHandler::read()
{
    // readyRead is not repeated for bytes already buffered, so requests that arrived together are
    // all answered in this loop.
    while (m_socket->bytesAvailable()) {
        if (!m_currentRequest)
            m_currentRequest = new HttpRequest(m_settings);

        while (m_socket->bytesAvailable() && m_currentRequest->getStatus() != HttpRequest::complete
            && m_currentRequest->getStatus() != HttpRequest::abort) {
            m_currentRequest->readFromSocket(m_socket);
            // Each read of the body renews the limit, so a long upload may exceed it in total;
            // bytes of the head do not renew it.
            if (m_currentRequest->getStatus() == HttpRequest::waitForBody)
                m_readTimer->start(readTimeoutMs());
        }

        // After an abort the start of a next request in the stream is unknown, so the connection
        // cannot be kept.
        if (m_currentRequest->getStatus() == HttpRequest::abort) {
            m_socket->write("HTTP/1.1 413 entity too large\r\nConnection: close\r\n\r\n413 Entity too large\r\n");
            closeAfterAnswer();
            delete m_currentRequest;
            m_currentRequest = nullptr;
            return;
        }
        // The unfinished request stays in the member and the next readyRead continues it.
        if (m_currentRequest->getStatus() != HttpRequest::complete)
            return;
        const bool keepOpen = answerRequest();
        delete m_currentRequest;
        m_currentRequest = nullptr;
        if (!keepOpen)
            return;
    }
}

bool HttpConnectionHandler::answerRequest()
{
    m_readTimer->stop();
    HttpResponse response(m_socket, readTimeoutMs());
    bool closeConnection = equalsIgnoringCase(m_currentRequest->getHeader("Connection"), "close")
        || equalsIgnoringCase(m_currentRequest->getVersion(), "HTTP/1.0");
    if (closeConnection)
        response.setHeader("Connection", "close");

    try {
        m_requestHandler->service(*m_currentRequest, response);
    } catch (...) {
        qCritical("HttpConnectionHandler (%p): An uncatched exception occured in the request handler",
            static_cast<void *>(this));
    }
    // Reached after an exception as well, so the client gets a finished answer instead of waiting
    // for more.
    if (!response.hasSentLastPart())
        response.write(QByteArray(), true);

    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        // The answer could not be delivered and the connection is gone already.
        m_readTimer->stop();
        return false;
    }
    // The connection can stay open only if the client can tell where the body ends, by
    // Content-Length or by chunked encoding; with neither, closing marks the end. A "Connection:
    // close" set by the handler wins over both.
    if (!closeConnection) {
        const QMap<QByteArray, QByteArray> &headers = response.getHeaders();
        if (equalsIgnoringCase(headers.value("Connection"), "close"))
            closeConnection = true;
        else if (headers.contains("Content-Length"))
            closeConnection = false;
        else
            closeConnection = !equalsIgnoringCase(headers.value("Transfer-Encoding"), "chunked");
    }
    if (closeConnection) {
        closeAfterAnswer();
        return false;
    }
    m_readTimer->start(readTimeoutMs());
    return true;
}

// Does not wait for the close: the handler stays busy until disconnected runs.
void HttpConnectionHandler::closeAfterAnswer()
{
    m_socket->flush();
    m_socket->disconnectFromHost();
    // Pending bytes go out first; a client that never takes them is cut off by the timer.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_readTimer->start(readTimeoutMs());
}
