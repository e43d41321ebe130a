#include "NewestPictureQueue.h"
#include "TestEnv.h"

#include <QtTest>

#include <atomic>
#include <future>
#include <thread>

using namespace std::chrono_literals;

class TestNewestPictureQueue : public QObject {
    Q_OBJECT
private slots:
    // A newer picture replaces one the coder has not taken: the coder gets the newest only,
    // never the older one after it. While the coder holds a picture the capture goes on
    // filling the other slot, without waiting.
    void newestWins()
    {
        NewestPictureQueue queue;
        const int first = queue.fillable();
        queue.publish(first);
        const int second = queue.fillable();
        QVERIFY(second != first);
        queue.publish(second);
        QCOMPARE(queue.take(), second);

        for (int i = 0; i < 3; ++i) {
            const int slot = queue.fillable();
            QVERIFY2(slot != second, "the picture being coded is never filled");
            queue.publish(slot);
        }
        const int newest = queue.fillable();
        queue.publish(newest);
        queue.done(second);
        QCOMPARE(queue.take(), newest);
        queue.done(newest);

        // Nothing older is left behind it.
        auto next = std::async(std::launch::async, [&queue] { return queue.take(); });
        QCOMPARE(next.wait_for(100ms), std::future_status::timeout);
        queue.close();
        QCOMPARE(next.get(), -1);
    }

    // Stopping wakes a coder that waits for a picture, and drops a picture that waits for
    // the coder; the capture's wait for an idle coder ends too.
    void closeEndsBothStages_data()
    {
        QTest::addColumn<bool>("pictureWaiting");
        QTest::newRow("coder waiting") << false;
        QTest::newRow("picture waiting") << true;
    }
    void closeEndsBothStages()
    {
        QFETCH(bool, pictureWaiting);
        NewestPictureQueue queue;
        if (pictureWaiting) {
            queue.publish(queue.fillable());
        } else {
            auto blocked = std::async(std::launch::async, [&queue] { return queue.take(); });
            QCOMPARE(blocked.wait_for(50ms), std::future_status::timeout);
            queue.close();
            QCOMPARE(blocked.wait_for(5s), std::future_status::ready);
            QCOMPARE(blocked.get(), -1);
        }
        queue.close();
        QCOMPARE(queue.take(), -1);
        QVERIFY(queue.isClosed());

        // A capture waiting for a coder that never lets its picture go.
        NewestPictureQueue stuck;
        stuck.publish(stuck.fillable());
        QVERIFY(stuck.take() >= 0);
        auto rebuild = std::async(std::launch::async, [&stuck] { stuck.dropAndWaitIdle(); });
        QCOMPARE(rebuild.wait_for(50ms), std::future_status::timeout);
        stuck.close();
        QCOMPARE(rebuild.wait_for(5s), std::future_status::ready);
    }

    // Before the coder is rebuilt: the waiting picture is dropped and the capture goes on
    // only once the coder has let its picture go.
    void dropAndWaitIdle()
    {
        NewestPictureQueue queue;
        queue.publish(queue.fillable());
        const int coding = queue.take();
        queue.publish(queue.fillable());

        std::atomic<bool> released { false };
        std::thread coder([&] {
            std::this_thread::sleep_for(100ms);
            released = true;
            queue.done(coding);
        });
        queue.dropAndWaitIdle();
        QVERIFY(released);
        coder.join();

        auto next = std::async(std::launch::async, [&queue] { return queue.take(); });
        QCOMPARE(next.wait_for(100ms), std::future_status::timeout);
        const int fresh = queue.fillable();
        queue.publish(fresh);
        QCOMPARE(next.wait_for(5s), std::future_status::ready);
        QCOMPARE(next.get(), fresh);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestNewestPictureQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_newest_picture_queue.moc"
