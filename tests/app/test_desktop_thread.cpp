#include "TestEnv.h"
#include "desktop_thread.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

// A worker whose loop polls like every real worker, or returns at once.
class PollingWorker : public desktop_thread {
public:
    explicit PollingWorker(bool returnAtOnce = false)
        : m_returnAtOnce(returnAtOnce)
    {
    }
    ~PollingWorker() override { stop(); }
    std::atomic<int> loops { 0 };
    std::atomic<bool> finishedRun { false };
    QThread *runThread = nullptr;
    bool runningInsideRun = false;

protected:
    void run() override
    {
        runThread = QThread::currentThread();
        runningInsideRun = isRunning();
        while (!m_returnAtOnce && isRunning()) {
            ++loops;
            QThread::msleep(5);
        }
        finishedRun = true;
    }

private:
    bool m_returnAtOnce;
};

// What a loop did, kept outside the worker so that it can be read after the worker is gone.
struct LoopProbe {
    std::atomic<int> loops { 0 };
    std::atomic<bool> ended { false };
};

// A worker that relies on the base alone to end its loop when it is deleted: no destructor
// of its own, and a loop that touches nothing of the subclass once it runs.
class BaseStoppedWorker : public desktop_thread {
public:
    explicit BaseStoppedWorker(LoopProbe *probe)
        : m_probe(probe)
    {
    }

protected:
    void run() override
    {
        LoopProbe *probe = m_probe;
        while (isRunning()) {
            ++probe->loops;
            QThread::msleep(5);
        }
        probe->ended = true;
    }

private:
    LoopProbe *m_probe;
};

// A worker at rest between its tasks: it rests without a time limit and counts the rests that
// ended, so only wakeUp() or stop() move it on.
class RestingWorker : public desktop_thread {
public:
    ~RestingWorker() override { stop(); }
    void nudge() { wakeUp(); }
    std::atomic<int> rests { 0 };

protected:
    void run() override
    {
        while (isRunning()) {
            restUntil(-1, -1);
            ++rests;
        }
    }
};

// Runs call on a thread of its own and tells whether it returned within ms, so that a call
// that never returns fails the test instead of hanging it (the thread is then left behind).
bool returnsWithin(std::function<void()> call, int ms)
{
    auto returned = std::make_shared<std::atomic<bool>>(false);
    std::thread caller([call = std::move(call), returned] {
        call();
        *returned = true;
    });
    QDeadlineTimer deadline(ms);
    while (!*returned && !deadline.hasExpired())
        QThread::msleep(10);
    if (!*returned) {
        caller.detach();
        return false;
    }
    caller.join();
    return true;
}

bool waitForFinished(QThread *thread)
{
    QElapsedTimer timer;
    timer.start();
    while (!thread->isFinished() && timer.elapsed() < 5000)
        QThread::msleep(5);
    return thread->isFinished();
}

} // namespace

class TestDesktopThread : public QObject {
    Q_OBJECT
private slots:
    void startRunsTheLoopOnItsOwnThread()
    {
        PollingWorker worker;
        worker.start();
        QVERIFY(worker.isRunning());
        QVERIFY(worker.runThread != nullptr);
        QVERIFY(worker.runThread != QThread::currentThread());
        QVERIFY(worker.runningInsideRun);
        worker.stop();
        QVERIFY(worker.finishedRun);
        QVERIFY(!worker.isRunning());
    }

    void stopWithoutStartReturnsAtOnce()
    {
        PollingWorker worker;
        QElapsedTimer timer;
        timer.start();
        worker.stop();
        QVERIFY(timer.elapsed() < 20);
        QVERIFY(!worker.isRunning());
    }

    void quickRunKeepsRunningForAMoment()
    {
        PollingWorker worker(true);
        QElapsedTimer timer;
        timer.start();
        worker.start();
        QVERIFY(worker.isRunning()); // the minimum run time holds the running state
        worker.stop();
        QVERIFY(timer.elapsed() >= 100);
        QVERIFY(!worker.isRunning());
        worker.stop(); // loop already ended: returns at once
    }

    void startThenStopAtOnceWaitsForTheLoop()
    {
        PollingWorker worker;
        worker.start();
        worker.stop();
        QVERIFY(worker.finishedRun);
    }

    // The worker thread ends once the loop has ended, so no thread is left per worker.
    void workerThreadEndsWithTheLoop()
    {
        auto *worker = new PollingWorker(true);
        worker->start();
        QThread *thread = worker->runThread;
        QVERIFY(waitForFinished(thread));
        QVERIFY(!worker->isRunning());
        delete worker;
    }

    void twoWorkersAreIndependent()
    {
        PollingWorker first;
        PollingWorker second;
        first.start();
        second.start();
        QVERIFY(first.runThread != second.runThread);
        first.stop();
        QVERIFY(!first.isRunning());
        QVERIFY(second.isRunning());
        const int loops = second.loops;
        QTRY_VERIFY(second.loops > loops);
        second.stop();
        QVERIFY(waitForFinished(first.runThread));
        QVERIFY(waitForFinished(second.runThread));
    }

    // A loop resting without a limit moves on at each wake-up only, and a stop ends it.
    void restingLoopMovesOnlyWhenWokenAndStops()
    {
        RestingWorker worker;
        worker.start();
        QTest::qWait(300);
        QCOMPARE(int(worker.rests), 0); // nothing to do: it does not wake on its own
        worker.nudge();
        QTRY_COMPARE(int(worker.rests), 1);
        QTest::qWait(200);
        QCOMPARE(int(worker.rests), 1); // the wake was used up
        worker.nudge();
        QTRY_COMPARE(int(worker.rests), 2);

        if (!returnsWithin([&worker] { worker.stop(); }, 5000))
            QFAIL("stop() did not end a loop at rest");
        QVERIFY(!worker.isRunning());
    }

    // An owner that forgets stop() must not leave the loop running on freed memory. The
    // worker here has no destructor of its own, so only the base can end its loop.
    void deletingARunningWorkerStopsIt()
    {
        // Left allocated unless the test passes: a loop that was not ended still writes to it.
        auto *probe = new LoopProbe;
        auto *worker = new BaseStoppedWorker(probe);
        worker->start();
        QTRY_VERIFY(probe->loops > 0);
        if (!returnsWithin([worker] { delete worker; }, 5000))
            QFAIL("deleting the running worker did not return");
        QVERIFY(probe->ended); // the loop had ended when delete returned
        const int loops = probe->loops;
        QTest::qWait(50);
        QCOMPARE(int(probe->loops), loops);
        delete probe;
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDesktopThread test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_desktop_thread.moc"
