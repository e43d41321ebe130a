#pragma once

#include "WakeableWait.h"

#include <QMutex>
#include <QThread>

#include <atomic>

// Base of every worker loop. The object moves itself to a worker thread of its own and
// runs the subclass's run() loop there; start() returns once the loop runs, stop() once it
// has ended. Owners stop a worker, delete it and make a new one for the next run.
// Every subclass calls stop() first in its own destructor: a loop still running when only
// this base is left would use the subclass's members after they were destroyed.
class desktop_thread : public QThread {
    Q_OBJECT
public:
    explicit desktop_thread(QObject *parent = nullptr);
    ~desktop_thread() override;

    void start();
    void stop();
    bool isRunning() const;

public slots:
    void doWork();

protected:
    void run() override = 0;

    // The loop's rest: until fd (when not negative) is readable, for at most timeoutMs
    // (negative: no limit), ended at once by stop() or wakeUp(). Returns at once once a stop
    // is asked for.
    corvane::platform::WakeableWait::Outcome restUntil(int fd, int timeoutMs);
    // Ends the loop's current or next rest, from any thread: there is something to do.
    void wakeUp();

private:
    corvane::platform::WakeableWait m_rest;
    QThread *m_workerThread = nullptr;
    QMutex m_mutex;
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_stop { 0 };
};
