/*
 * Runs a worker's loop on its own thread through two flags. The loop sets m_running, which frees
 * start(); stop() sets m_stop and waits until finish() clears it, then clears m_running itself.
 */
#include "WorkerHandshake.h"

#include <QObject>
#include <QThread>

namespace {

constexpr unsigned long kPollMs = 20;

} // namespace

WorkerHandshake::~WorkerHandshake()
{
    // The loop must end first, since quit() only ends the event loop; wait() then keeps a running
    // QThread from being destroyed.
    stop();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void WorkerHandshake::start(QObject *worker, const char *slot)
{
    QMutexLocker lock(&m_mutex);
    m_thread = std::make_unique<QThread>();
    worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), SIGNAL(started()), worker, slot);
    m_stop.store(0);
    m_thread->start(QThread::InheritPriority);
    while (!m_running.load())
        QThread::msleep(kPollMs);
}

void WorkerHandshake::stop()
{
    QMutexLocker lock(&m_mutex);
    if (!m_running.load())
        return;
    m_stop.store(1);
    while (m_stop.load())
        QThread::msleep(kPollMs);
    m_running.store(0);
}

void WorkerHandshake::finish()
{
    m_stop.store(0);
    QThread::currentThread()->quit();
}
