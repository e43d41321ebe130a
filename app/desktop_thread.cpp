#include "desktop_thread.h"

#include "QsLog.h"

#include <QElapsedTimer>

desktop_thread::desktop_thread(QObject *)
    : QThread(nullptr) // no parent: the object moves itself to its worker thread
{
}

desktop_thread::~desktop_thread()
{
    if (m_running.load()) {
        QLOG_WARN() << "desktop_thread destroyed while running, stopping it";
        stop();
    }
    if (m_workerThread) {
        // The worker thread quits when doWork ends; reap it so no thread outlives its worker.
        m_workerThread->quit();
        m_workerThread->wait();
        delete m_workerThread;
    }
}

void desktop_thread::start()
{
    QMutexLocker lock(&m_mutex);
    m_workerThread = new QThread;
    moveToThread(m_workerThread);
    connect(m_workerThread, SIGNAL(started()), this, SLOT(doWork()));
    m_workerThread->start(QThread::InheritPriority);
    while (!m_running.load())
        QThread::msleep(20);
}

void desktop_thread::doWork()
{
    QLOG_DEBUG() << QThread::currentThread();
    m_running.store(1);
    m_stop.store(0);

    QElapsedTimer elapsed;
    elapsed.start();
    run();
    if (elapsed.elapsed() < 100)
        QThread::msleep(100);

    // After the running flag drops the owner may delete this object: touch no member past it.
    QThread *worker = QThread::currentThread();
    m_stop.store(0);
    m_running.store(0);
    QLOG_DEBUG() << 0;
    worker->quit();
}

void desktop_thread::stop()
{
    QLOG_DEBUG() << "desktop_thread stop begin\n";
    {
        QMutexLocker lock(&m_mutex);
        if (m_running.load()) {
            m_stop.store(1);
            m_rest.wake();
            // doWork clears the stop flag and then the running flag; waiting for the latter
            // cannot miss the moment even when the loop was already ending on its own.
            while (m_running.load())
                QThread::msleep(20);
        }
    }
    QLOG_DEBUG() << "desktop_thread stop over\n";
}

corvane::platform::WakeableWait::Outcome desktop_thread::restUntil(int fd, int timeoutMs)
{
    if (!isRunning())
        return corvane::platform::WakeableWait::Outcome::Woken;
    return m_rest.wait(fd, timeoutMs);
}

void desktop_thread::wakeUp()
{
    m_rest.wake();
}

bool desktop_thread::isRunning() const
{
    return m_running.load() && !m_stop.load();
}
