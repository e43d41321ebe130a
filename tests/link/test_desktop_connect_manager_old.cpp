/*
 * Runs the connection watcher against a receiver box on the local machine and checks the sequence
 * of status codes it reports. In these tests 0 comes first, 1 follows once the receiver has
 * answered, 2 means that the receiver closed or stayed silent, and 3 that no connection was made.
 * The box must be listening or refusing before the link starts, and the recorder must be connected
 * before that too, or the first code could be missed.
 */
#include "BoxCommandChannel.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "desktop_connect_manager_old.h"

#include <QtTest>

namespace {

// Shortens the waits so that a lost receiver shows within a fraction of the default time; the last
// test uses the defaults instead.
desktop_connect_manager_old::Timings fastTimings()
{
    desktop_connect_manager_old::Timings timings;
    timings.connectWaitMs = 500;
    timings.probePeriodMs = 50;
    timings.replyWaitMs = 50;
    return timings;
}

// The recorder is the context object of the connection, so the lambda runs in the recorder's
// thread and the list needs no lock. A code raised in another thread arrives while the test's
// event loop runs, as it does inside QTRY_COMPARE and qWait.
class ReportRecorder : public QObject {
public:
    explicit ReportRecorder(desktop_connect_manager_old *link)
    {
        connect(link, &desktop_connect_manager_old::report_status_signal, this, [this](int code) { codes << code; });
    }
    QList<int> codes;
};

} // namespace

class TestDesktopConnectManagerOld : public QObject {
    Q_OBJECT
private slots:
    void answeringReceiverIsConnectedUntilItCloses()
    {
        // The name has a character that is sent as a question mark and a line break that is
        // removed, so the probe carries "PC ?".
        saveClientName(QString::fromUtf8("PC \xe4\xb8\xad\r\n"));
        ReceiverBox box;
        QVERIFY(box.commandChannel().listen()); // answers the probe with "check failed": an answer all the same
        desktop_connect_manager_old link(box.address().toString(), fastTimings());
        ReportRecorder recorder(&link);
        link.start();
        QTRY_COMPARE(recorder.codes, (QList<int> { 0, 1 }));
        // One probe is 15 + 6 = 21 bytes, so 45 bytes mean two whole probes and the start of a
        // third: probing goes on after the connection is reported.
        QTRY_VERIFY(box.commandChannel().allReceived().size() >= 3 * 15);
        QTest::qWait(300);
        QCOMPARE(recorder.codes, (QList<int> { 0, 1 }));
        const QByteArray received = box.commandChannel().allReceived();
        QCOMPARE(received.left(15), QByteArray("CHECKPASSWORD\r\n"));
        // The division drops a remainder, so a partly received probe or any other byte in the
        // stream makes the comparison fail.
        QCOMPARE(received, QByteArray("CHECKPASSWORD\r\nPC ?\r\n").repeated(received.size() / 21));

        box.commandChannel().closeConnections();
        QTRY_COMPARE(recorder.codes, (QList<int> { 0, 1, 2 }));
        link.stop();
    }

    void silentReceiverIsLost()
    {
        ReceiverBox box;
        box.commandChannel().setSilent(true);
        QVERIFY(box.commandChannel().listen());
        desktop_connect_manager_old link(box.address().toString(), fastTimings());
        ReportRecorder recorder(&link);
        link.start();
        QTRY_COMPARE(recorder.codes, (QList<int> { 0, 2 }));
        // Stopping first keeps further probes from being added to the count.
        link.stop();
        // Five passes: every pass sends one probe and waits once in vain.
        QCOMPARE(box.commandChannel().allReceived().count("CHECKPASSWORD"), 5);
    }

    void unreachableReceiverFails()
    {
        ReceiverBox box;
        box.commandChannel().refuse();
        desktop_connect_manager_old link(box.address().toString(), fastTimings());
        ReportRecorder recorder(&link);
        link.start();
        QTRY_COMPARE(recorder.codes, (QList<int> { 0, 3 }));
        link.stop();
        // Code 3 must come without the box having seen a connection, which sets it apart from the
        // silent receiver and its code 2.
        QCOMPARE(box.commandChannel().connections().size(), 0);
    }

    void stopEndsWithoutCode()
    {
        ReceiverBox box;
        QVERIFY(box.commandChannel().listen());
        desktop_connect_manager_old link(box.address().toString(), fastTimings());
        ReportRecorder recorder(&link);
        link.start();
        QTRY_COMPARE(recorder.codes, (QList<int> { 0, 1 }));
        link.stop();
        // Gives a code still waiting in the event queue time to arrive; without the wait an
        // unwanted 2 after stop() could go unnoticed.
        QTest::qWait(100);
        QCOMPARE(recorder.codes, (QList<int> { 0, 1 }));
    }

    void realTimeSilentReceiverIsLostAfterAboutFiveSeconds()
    {
        ReceiverBox box;
        box.commandChannel().setSilent(true);
        QVERIFY(box.commandChannel().listen());
        desktop_connect_manager_old link(box.address().toString());
        ReportRecorder recorder(&link);
        QElapsedTimer elapsed;
        elapsed.start();
        link.start();
        // The loss takes about five seconds with the default timings, the same as the default
        // limit of QTRY_COMPARE, so a longer one is given.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.codes, (QList<int> { 0, 2 }), 8000);
        QVERIFY2(elapsed.elapsed() >= 4800 && elapsed.elapsed() < 6000, qPrintable(QString::number(elapsed.elapsed())));
        link.stop();
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDesktopConnectManagerOld test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_connect_manager_old.moc"
