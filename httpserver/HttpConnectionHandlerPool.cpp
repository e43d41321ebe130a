/*
 * Lends connection handlers to callers and shrinks the pool again when they fall idle.
 * getConnectionHandler() and cleanup() work on the same list under one mutex, and a handler's busy
 * flag tells them whether it may be lent or deleted. The timer calls cleanup() repeatedly for as
 * long as the pool exists.
 */
#include "HttpConnectionHandlerPool.h"

#include "HttpConnectionHandler.h"

#include <QMutexLocker>
#include <QSettings>

HttpConnectionHandlerPool::HttpConnectionHandlerPool(QSettings *settings, HttpRequestHandler *requestHandler)
    : m_settings(settings)
    , m_requestHandler(requestHandler)
{
    if (m_settings && !m_settings->value("sslKeyFile").toString().isEmpty()
        && !m_settings->value("sslCertFile").toString().isEmpty())
        qWarning("HttpConnectionHandlerPool: SSL is not supported");
    m_cleanupTimer.start(setting("cleanupInterval", 1000));
    connect(&m_cleanupTimer, &QTimer::timeout, this, &HttpConnectionHandlerPool::cleanup);
}

HttpConnectionHandlerPool::~HttpConnectionHandlerPool()
{
    // Ask every thread to end first so that they wind down together, then join them.
    for (HttpConnectionHandler *handler : qAsConst(m_pool)) {
        handler->requestInterruption();
        handler->quit();
    }
    qDeleteAll(m_pool);
    m_pool.clear();
    qDebug("HttpConnectionHandlerPool (%p): destroyed", static_cast<void *>(this));
}

int HttpConnectionHandlerPool::setting(const char *key, int defaultValue) const
{
    // Without a settings object the defaults apply. The thread limits are looked up at each use,
    // the cleanup interval only once in the constructor.
    return m_settings ? m_settings->value(QLatin1String(key), defaultValue).toInt() : defaultValue;
}

HttpConnectionHandler *HttpConnectionHandlerPool::getConnectionHandler()
{
    QMutexLocker locker(&m_mutex);
    for (HttpConnectionHandler *handler : qAsConst(m_pool)) {
        if (!handler->isBusy()) {
            // Marked while the mutex is still held; otherwise a second caller could pick the same
            // handler, or cleanup() could delete it before its connection arrives.
            handler->setBusy();
            return handler;
        }
    }
    if (m_pool.size() < setting("maxThreads", 100)) {
        auto *handler = new HttpConnectionHandler(m_settings, m_requestHandler);
        handler->setBusy();
        m_pool.append(handler);
        return handler;
    }
    return nullptr;
}

int HttpConnectionHandlerPool::handlerCount()
{
    QMutexLocker locker(&m_mutex);
    return m_pool.size();
}

void HttpConnectionHandlerPool::cleanup()
{
    const int maxIdleHandlers = setting("minThreads", 1);
    QMutexLocker locker(&m_mutex);
    int idleCount = 0;
    for (int i = 0; i < m_pool.size(); ++i) {
        HttpConnectionHandler *handler = m_pool.at(i);
        // Busy handlers are skipped and not counted. With "minThreads" 1 and idle handlers at
        // positions 0 and 3, the first is kept and the second is removed.
        if (handler->isBusy() || ++idleCount <= maxIdleHandlers)
            continue;
        delete handler;
        m_pool.removeAt(i);
        qDebug("HttpConnectionHandlerPool: Removed connection handler (%p), pool size is now %i",
            static_cast<void *>(handler), int(m_pool.size()));
        // At most one handler goes per timer tick, which also ends the loop before the changed
        // list is indexed again.
        break;
    }
}
