/*
 * Hands out a new connection handler per request and keeps it in a list, oldest first, until the
 * one-second timer, a full pool, a request by address or destruction deletes it. A handler whose
 * busy flag is false counts as finished, so a new one is marked busy before it joins the list. One
 * mutex guards the list.
 */
#include "tcpconnectionhandlerpool.h"

#include "QsLog.h"
#include "tcpConnectionHandler.h"

#include <QDebug>
#include <QMutexLocker>

tcpconnectionhandlerpool::tcpconnectionhandlerpool(tcprequesthandler *requestHandler)
    : QObject(nullptr)
    , m_requestHandler(requestHandler)
{
    m_cleanupTimer.setInterval(1000);
    connect(&m_cleanupTimer, &QTimer::timeout, this, qOverload<>(&tcpconnectionhandlerpool::cleanup));
    m_cleanupTimer.start();
}

tcpconnectionhandlerpool::~tcpconnectionhandlerpool()
{
    {
        QMutexLocker lock(&m_mutex);
        qDeleteAll(m_handlers);
        m_handlers.clear();
    }
    qDebug("HttpConnectionHandlerPool (%p): destroyed", static_cast<void *>(this));
}

tcpConnectionHandler *tcpconnectionhandlerpool::getConnectionHandler()
{
    QMutexLocker lock(&m_mutex);
    // A full pool reclaims at once instead of waiting for the timer: with 32 handlers, one of them
    // finished, that one is deleted and the new one makes 32 again.
    if (m_handlers.size() >= kMaxHandlers && reclaimFinishedLocked() == 0)
        return nullptr;
    auto *handler = new tcpConnectionHandler(m_requestHandler);
    handler->setBusy(true);
    m_handlers.append(handler);
    return handler;
}

int tcpconnectionhandlerpool::handlerCount()
{
    QMutexLocker lock(&m_mutex);
    return m_handlers.size();
}

void tcpconnectionhandlerpool::cleanup()
{
    cleanup(false);
}

void tcpconnectionhandlerpool::cleanup(bool force)
{
    QMutexLocker lock(&m_mutex);
    if (!force) {
        reclaimFinishedLocked();
    } else if (!m_handlers.isEmpty()) {
        delete m_handlers.takeFirst();
    }
}

// The caller holds m_mutex; it is not recursive, so locking it here would deadlock.
int tcpconnectionhandlerpool::reclaimFinishedLocked()
{
    int reclaimed = 0;
    for (int i = 0; i < m_handlers.size();) {
        if (m_handlers.at(i)->isBusy()) {
            ++i;
            continue;
        }
        // Removal moves the next handler to index i, so i stays: of busy, finished, busy, the
        // third is examined at index 1.
        delete m_handlers.takeAt(i);
        ++reclaimed;
    }
    return reclaimed;
}

void tcpconnectionhandlerpool::deleteHandler(const QString &peerAddress)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers.at(i)->peerAddress() == peerAddress) {
            QLOG_INFO() << "delete handler " << peerAddress;
            delete m_handlers.takeAt(i);
            return;
        }
    }
}
