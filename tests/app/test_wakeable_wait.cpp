// The rest of a worker loop: ended by a readable descriptor, by a wake from another thread
// (also one that came first), or by its time limit, and never by a wake already used up.
#include "WakeableWait.h"

#include <QtTest>

#include <thread>
#include <unistd.h>

using corvane::platform::WakeableWait;

namespace {

// Long enough that a wait which should end early but does not shows as TimedOut.
constexpr int kLongMs = 10000;

struct Pipe {
    int fds[2] = { -1, -1 };
    Pipe() { QVERIFY(pipe(fds) == 0); }
    ~Pipe()
    {
        closeWriteEnd();
        ::close(fds[0]);
    }
    int readEnd() const { return fds[0]; }
    void put() { QCOMPARE(::write(fds[1], "x", 1), ssize_t(1)); }
    void closeWriteEnd()
    {
        if (fds[1] >= 0)
            ::close(fds[1]);
        fds[1] = -1;
    }
};

} // namespace

Q_DECLARE_METATYPE(WakeableWait::Outcome)

class TestWakeableWait : public QObject {
    Q_OBJECT
private slots:
    void endsForWhatCame_data()
    {
        QTest::addColumn<bool>("wakeFirst");
        QTest::addColumn<bool>("data");
        QTest::addColumn<bool>("writerGone");
        QTest::addColumn<bool>("watchPipe");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<WakeableWait::Outcome>("outcome");
        QTest::newRow("nothing comes") << false << false << false << true << 20 << WakeableWait::Outcome::TimedOut;
        QTest::newRow("nothing comes, no descriptor")
            << false << false << false << false << 20 << WakeableWait::Outcome::TimedOut;
        QTest::newRow("data") << false << true << false << true << kLongMs << WakeableWait::Outcome::Readable;
        QTest::newRow("data, no limit") << false << true << false << true << -1 << WakeableWait::Outcome::Readable;
        QTest::newRow("peer closed") << false << false << true << true << kLongMs << WakeableWait::Outcome::Readable;
        QTest::newRow("woken before") << true << false << false << true << kLongMs << WakeableWait::Outcome::Woken;
        QTest::newRow("woken before, no limit")
            << true << false << false << false << -1 << WakeableWait::Outcome::Woken;
        QTest::newRow("data wins over the wake")
            << true << true << false << true << kLongMs << WakeableWait::Outcome::Readable;
    }
    void endsForWhatCame()
    {
        QFETCH(bool, wakeFirst);
        QFETCH(bool, data);
        QFETCH(bool, writerGone);
        QFETCH(bool, watchPipe);
        QFETCH(int, timeoutMs);
        QFETCH(WakeableWait::Outcome, outcome);
        Pipe pipe;
        WakeableWait rest;
        if (wakeFirst)
            rest.wake();
        if (data)
            pipe.put();
        if (writerGone)
            pipe.closeWriteEnd();
        QCOMPARE(rest.wait(watchPipe ? pipe.readEnd() : -1, timeoutMs), outcome);
        // Whatever ended it, the wake is used up: the next rest runs to its limit.
        QCOMPARE(rest.wait(-1, 20), WakeableWait::Outcome::TimedOut);
    }

    void wakeFromAnotherThreadEndsARestWithoutLimit()
    {
        Pipe pipe;
        WakeableWait rest;
        std::thread waker([&rest] {
            QThread::msleep(50);
            rest.wake();
        });
        const WakeableWait::Outcome outcome = rest.wait(pipe.readEnd(), -1);
        waker.join();
        QCOMPARE(outcome, WakeableWait::Outcome::Woken);
    }
};

QTEST_APPLESS_MAIN(TestWakeableWait)
#include "test_wakeable_wait.moc"
