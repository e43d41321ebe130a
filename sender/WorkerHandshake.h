#pragma once

#include <QMutex>

#include <atomic>
#include <memory>

class QObject;
class QThread;

// Start and stop of a worker object whose slot runs one long loop on a thread of its own.
// The caller waits in 20 ms steps until the loop reports that it runs, and on stop until the
// loop acknowledges the request; the two sides only share the two flags.
class WorkerHandshake {
public:
    WorkerHandshake() = default;
    ~WorkerHandshake();
    WorkerHandshake(const WorkerHandshake &) = delete;
    WorkerHandshake &operator=(const WorkerHandshake &) = delete;

    // Moves worker to a new thread whose started() calls slot (a SLOT() signature) and
    // returns once the loop has called markRunning().
    void start(QObject *worker, const char *slot);
    // Returns once the loop has called finish(); nothing happens when it is not running.
    void stop();

    // For the loop, on the worker thread.
    void markRunning() { m_running.store(1); }
    bool keepRunning() const { return m_running.load() && !m_stop.load(); }
    // Acknowledges a stop and ends the worker thread's event loop.
    void finish();

private:
    QMutex m_mutex; // serialises start and stop
    std::unique_ptr<QThread> m_thread;
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_stop { 0 };
};
