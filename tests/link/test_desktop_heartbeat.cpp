/*
 * Runs the heartbeat worker against a receiver box and checks both directions of the exchange. The
 * worker sends numbered requests with the client name and status, and turns certain commands in
 * the replies into status signals. A reply of any tested form keeps the connection, while six
 * silent exchanges in a row lead to a new one. The box is set up and listening, or refusing,
 * before the worker starts; stopping or deleting the worker ends the exchange.
 */
#include "BoxKeepAlive.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "desktop_heartbeat.h"

#include <QtTest>

namespace {

// The reply wait is longer than the period, so with a silent receiver the wait sets the pace: six
// failures take roughly 600 ms.
desktop_heartbeat::Timings fastTimings()
{
    desktop_heartbeat::Timings timings;
    timings.connectWaitMs = 300;
    timings.periodMs = 50;
    timings.replyWaitMs = 100;
    return timings;
}

// Collects the worker's reports in the test's thread.
class StatusRecorder : public QObject {
public:
    explicit StatusRecorder(desktop_heartbeat *heartbeat)
    {
        connect(heartbeat, &desktop_heartbeat::signalCmdFromAirplay, this, [this](int status) { statuses << status; });
    }
    QList<int> statuses;
};

// Builds the full expected request. Comparing it whole also fixes the header order and the closing
// empty line.
QByteArray request(int sequence, const char *name, int status)
{
    return "OPTIONS rtsp://127.0.0.2 RTSP/1.0\r\nCSeq: " + QByteArray::number(sequence) + "\r\nName: " + name
        + "\r\nStatus: " + QByteArray::number(status) + "\r\nSystem: 1\r\nContent-Length: 0\r\n\r\n";
}

} // namespace

class TestDesktopHeartbeat : public QObject {
    Q_OBJECT
private slots:
    void requestsCarrySequenceNameAndStatus()
    {
        saveClientName(QStringLiteral("Desk"));
        ReceiverBox box;
        QVERIFY(box.keepAlive().listen());
        desktop_heartbeat heartbeat("127.0.0.2", fastTimings());
        heartbeat.start();
        // The status and name change after two requests have arrived, so numbers 0 and 1 are
        // certain to carry the old values.
        QTRY_VERIFY(box.keepAlive().requests().size() >= 2);
        heartbeat.setStatus(true);
        saveClientName(QStringLiteral("New\r\nName"));
        const int before = box.keepAlive().requests().size();
        // One request may already be on its way with the old values when the count is taken; the
        // second one after it is built later and has the new ones.
        QTRY_VERIFY(box.keepAlive().requests().size() >= before + 2);
        heartbeat.stop();
        const auto requests = box.keepAlive().requests();
        QCOMPARE(requests.at(0), request(0, "Desk", 0));
        QCOMPARE(requests.at(1), request(1, "Desk", 0));
        // Numbering starts at 0, so the last of n requests has number n - 1. The line break is
        // gone from the name and the status has become 1.
        QCOMPARE(requests.last(), request(requests.size() - 1, "NewName", 1));
        QCOMPARE(box.keepAlive().connectionCount(), 1);
    }

    // Command 768 becomes status 34 and 769 becomes 35, in the order received. The other commands
    // used here raise no signal, so 769, 770, 768 gives 35, 34.
    void commandsBecomeStatuses_data()
    {
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QList<int>>("statuses");
        QTest::newRow("start") << QList<int> { 768 } << QList<int> { 34 };
        QTest::newRow("stop") << QList<int> { 769 } << QList<int> { 35 };
        QTest::newRow("pause and others") << QList<int> { 770, 771, 0 } << QList<int>();
        QTest::newRow("in order") << QList<int> { 769, 770, 768 } << QList<int> { 35, 34 };
    }
    void commandsBecomeStatuses()
    {
        QFETCH(QList<int>, commands);
        QFETCH(QList<int>, statuses);
        ReceiverBox box;
        QVERIFY(box.keepAlive().listen());
        // The commands are queued before the worker starts, so that they are ready for its first
        // requests.
        for (int command : commands)
            box.keepAlive().queueCommand(command);
        desktop_heartbeat heartbeat("127.0.0.2", fastTimings());
        StatusRecorder recorder(&heartbeat);
        heartbeat.start();
        // Waiting for two requests more than there are commands, five for a list of three, leaves
        // time for the replies with the commands to be handled.
        QTRY_VERIFY(box.keepAlive().requests().size() >= commands.size() + 2);
        heartbeat.stop();
        // The signals reach the recorder through the test's event loop, so the list may fill only
        // after stop() has returned.
        QTRY_COMPARE(recorder.statuses, statuses);
    }

    // Bytes that are no proper reply still count as an answer. The first row has a command in its
    // body but no content length, and the test expects no status from it.
    void anyReplyCountsAsAnAnswer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("flood");
        QTest::newRow("no content length") << QByteArray("RTSP/1.0 200 OK\r\n\r\n{\"command\":768}") << false;
        QTest::newRow("garbage") << QByteArray("\x01\x02\x03garbage\n") << false;
        QTest::newRow("never ending") << QByteArray() << true;
    }
    void anyReplyCountsAsAnAnswer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, flood);
        ReceiverBox box;
        box.keepAlive().setRawReply(reply);
        box.keepAlive().setFlood(flood);
        QVERIFY(box.keepAlive().listen());
        desktop_heartbeat heartbeat("127.0.0.2", fastTimings());
        StatusRecorder recorder(&heartbeat);
        heartbeat.start();
        // Ten exchanges are more than the six failures that cause a reconnect, so a reply counted
        // as a failure would show as a second connection.
        QTRY_VERIFY(box.keepAlive().requests().size() >= 10);
        QElapsedTimer stopping;
        stopping.start();
        heartbeat.stop();
        // In the flood row the reply never ends, and stop() must still return without waiting for
        // its end.
        QVERIFY(stopping.elapsed() < 1500);
        QCOMPARE(box.keepAlive().connectionCount(), 1); // never six failures in a row
        QCOMPARE(recorder.statuses, QList<int>());
    }

    void silentReceiverIsReconnectedAfterSixFailures()
    {
        ReceiverBox box;
        box.keepAlive().setSilent(true);
        QVERIFY(box.keepAlive().listen());
        desktop_heartbeat heartbeat("127.0.0.2", fastTimings());
        heartbeat.start();
        QTRY_COMPARE(box.keepAlive().connectionCount(), 2);
        // The box counts the new connection before its first request has arrived.
        QTRY_VERIFY(box.keepAlive().requests().size() >= 7);
        heartbeat.stop();
        // The numbering runs on across connections: requests 0 to 5 fail on the first one and the
        // new one begins with 6, not 0.
        QVERIFY(box.keepAlive().requests().at(6).contains("CSeq: 6\r\n")); // first request of the new connection
    }

    void refusedReceiverStopsPromptly()
    {
        ReceiverBox box;
        box.keepAlive().refuse();
        // The default timings are used here, so the bound on stop() holds for the real waits and
        // not just for the shortened ones.
        desktop_heartbeat heartbeat("127.0.0.2");
        heartbeat.start();
        QTest::qWait(300);
        QElapsedTimer stopping;
        stopping.start();
        heartbeat.stop();
        QVERIFY(stopping.elapsed() < 1200);
    }

    // An owner may delete a heartbeat it never stopped, here while it waits for a reply:
    // the exchange ends before the timings and address it reads are destroyed (the
    // sanitizer build reports any use after).
    void deletedWhileWaitingForReplySendsNothingMore()
    {
        ReceiverBox box;
        box.keepAlive().setSilent(true);
        QVERIFY(box.keepAlive().listen());
        desktop_heartbeat::Timings timings = fastTimings();
        // A longer reply wait makes it near certain that the delete falls inside it, since the
        // request has just been seen.
        timings.replyWaitMs = 300;
        auto *heartbeat = new desktop_heartbeat("127.0.0.2", timings);
        heartbeat->start();
        QTRY_VERIFY(box.keepAlive().requests().size() >= 1);
        delete heartbeat;
        const int sent = box.keepAlive().requests().size();
        // Twice the reply wait is long enough for a worker that was still running to time out and
        // send its next request.
        QTest::qWait(2 * timings.replyWaitMs);
        QCOMPARE(box.keepAlive().requests().size(), sent);
    }

    void realTimeReconnectAfterSixSilentExchanges()
    {
        ReceiverBox box;
        box.keepAlive().setSilent(true);
        QVERIFY(box.keepAlive().listen());
        desktop_heartbeat heartbeat("127.0.0.2");
        QElapsedTimer elapsed;
        elapsed.start();
        heartbeat.start();
        // The limit must exceed the 11 seconds allowed below, or a slow run would end here without
        // the elapsed time being shown.
        QTRY_COMPARE_WITH_TIMEOUT(box.keepAlive().connectionCount(), 2, corvane::test::kWaitMs);
        // Six periods at the earliest; a loaded machine may make each a little longer.
        QVERIFY2(elapsed.elapsed() >= 5900 && elapsed.elapsed() < 11000,
                 qPrintable(QString::number(elapsed.elapsed())));
        heartbeat.stop();
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDesktopHeartbeat test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_heartbeat.moc"
