#pragma once

#include <QPointer>
#include <QThread>

// Short jobs of the dialogs run on a fresh thread each: started() runs the job on that
// thread (the object itself stays where it lives), the job ends the thread's loop with
// quit(), and the thread deletes itself once finished.
template <typename T>
QThread *startWorkerThread(T *object, void (T::*job)())
{
    auto *thread = new QThread;
    QObject::connect(thread, &QThread::started, object, job, Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return thread;
}

inline bool isWorkerRunning(const QPointer<QThread> &thread)
{
    return thread && !thread->isFinished();
}

// For destructors (the job reads its owner's members, so the owner waits until it has ended)
// and for the slot that takes a job's answer: the answer is the job's last act, so its thread
// is already ending, and waiting for it there lets the next job start at once instead of a
// press that follows a quick answer being ignored.
inline void waitForWorker(QPointer<QThread> &thread)
{
    if (thread) {
        thread->wait();
        delete thread.data();
    }
}
