#include "BoxCommandChannel.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxStateChannel.h"
#include "LogCapture.h"
#include "Messenger.h"
#include "MessengerCodeRecorder.h"
#include "MirrorStateManager.h"
#include "ProcessProbe.h"
#include "ReceiverBox.h"
#include "ServerConnectHelper.h"
#include "Settings.h"
#include "TestEnv.h"
#include "desktop_connect_manager_old.h"
#include "desktop_eventhelper.h"
#include "desktop_heartbeat.h"

#include <QtTest>

#include <memory>

namespace {

constexpr qint64 kHundredMegabytes = 100LL * 1000 * 1000;
// What a 100 MB line may cost this process at its peak, box included.
constexpr qint64 kMaxGrowthKiB = 20 * 1024;

Messenger::Timings fastMessengerTimings()
{
    Messenger::Timings timings;
    timings.heartbeatMs = 100;
    timings.transportConnectWaitMs = 300;
    return timings;
}

desktop_heartbeat::Timings fastHeartbeatTimings()
{
    desktop_heartbeat::Timings timings;
    timings.connectWaitMs = 300;
    timings.periodMs = 50;
    return timings;
}

desktop_connect_manager_old::Timings fastOlderLinkTimings()
{
    desktop_connect_manager_old::Timings timings;
    timings.connectWaitMs = 500;
    timings.probePeriodMs = 50;
    timings.replyWaitMs = 200;
    return timings;
}

template <typename Signal, typename Sender>
QList<int> *recordInts(QObject *context, Sender *sender, Signal signal)
{
    auto *values = new QList<int>;
    QObject::connect(context, &QObject::destroyed, [values] { delete values; });
    QObject::connect(sender, signal, context, [values](int value) { values->append(value); });
    return values;
}

} // namespace

class TestFaultLineChannels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { saveClientName(QStringLiteral("Desk")); }

    // Every byte of the box in a segment of its own: lines, replies and answers are still
    // taken whole, in order, and nothing counts as a missed answer.
    void messengerLinesInSingleBytes()
    {
        ReceiverBox box;
        box.messenger().setSingleByteWrites(true);
        QVERIFY(box.messenger().listen());
        Messenger messenger(box.address().toString(), fastMessengerTimings());
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.codes, QStringList { "0" }, 5000);
        box.messenger().sendLine("{\"castMode\":1}");
        box.messenger().sendLine(QByteArray("{\"deviceName\":\"H\xc3\xa4ll\"}"));
        box.messenger().sendLine("{\"inviteCast\":\"Join?\"}");
        QTRY_COMPARE_WITH_TIMEOUT(recorder.codes,
            (QStringList { "0", "2:1", QString::fromUtf8("9:H\xc3\xa4ll"), "7:Join?" }), 5000);
        // Heartbeats go out every 100 ms and their answers trickle in: none is missed.
        QTRY_VERIFY_WITH_TIMEOUT(box.messenger().linesContaining("heartbeat").size() >= 15, 5000);
        QVERIFY(!recorder.codes.contains(QStringLiteral("10")));
        messenger.dealDisconnect();
    }

    void keepAliveRepliesInSingleBytes()
    {
        ReceiverBox box;
        box.keepAlive().setSingleByteWrites(true);
        box.keepAlive().queueCommand(768);
        box.keepAlive().queueCommand(769);
        QVERIFY(box.keepAlive().listen());
        desktop_heartbeat heartbeat("127.0.0.2", fastHeartbeatTimings());
        QList<int> *statuses = recordInts(this, &heartbeat, &desktop_heartbeat::signalCmdFromAirplay);
        heartbeat.start();
        QTRY_COMPARE_WITH_TIMEOUT(*statuses, (QList<int> { 34, 35 }), 5000);
        QTRY_VERIFY(box.keepAlive().requests().size() >= 8);
        heartbeat.stop();
        QCOMPARE(box.keepAlive().connectionCount(), 1);
    }

    void olderLinkAnswersInSingleBytes()
    {
        ReceiverBox box;
        box.commandChannel().setSingleByteWrites(true);
        QVERIFY(box.commandChannel().listen());
        desktop_connect_manager_old link(box.address().toString(), fastOlderLinkTimings());
        QList<int> *codes = recordInts(this, &link, &desktop_connect_manager_old::report_status_signal);
        link.start();
        QTRY_COMPARE_WITH_TIMEOUT(*codes, (QList<int> { 0, 1 }), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(box.commandChannel().allReceived().count("CHECKPASSWORD") >= 15, 5000);
        QCOMPARE(*codes, (QList<int> { 0, 1 }));
        link.stop();
    }

    // A line of 100 MB (or one that never ends): refused without holding it, and the
    // channel goes on or gives up as it would for any bad answer.
    void hundredMegabyteLine_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::newRow("messenger") << "messenger";
        QTest::newRow("keep-alive") << "keep-alive";
        QTest::newRow("older link") << "older link";
        QTest::newRow("handshake") << "handshake";
        QTest::newRow("state channel") << "state channel";
    }
    void hundredMegabyteLine()
    {
        QFETCH(QString, channel);
        ReceiverBox box;
        QVERIFY(processprobe::resetPeakResident());
        const qint64 before = processprobe::residentKiB();
        if (channel == QLatin1String("messenger")) {
            LogCapture log;
            QVERIFY(box.messenger().listen());
            // No heartbeats: their answers would wait behind the long line and count as missed.
            Messenger::Timings timings = fastMessengerTimings();
            timings.heartbeatMs = 3600 * 1000;
            Messenger messenger(box.address().toString(), timings);
            MessengerCodeRecorder recorder(&messenger);
            QTRY_COMPARE_WITH_TIMEOUT(recorder.codes, QStringList { "0" }, 5000);
            box.messenger().sendFiller(kHundredMegabytes, "\n{\"castMode\":3}\n");
            QVERIFY(corvane::test::waitUntil([&] { return recorder.codes.size() >= 2; }, 60000));
            QCOMPARE(recorder.codes, (QStringList { "0", "2:3" }));
            QCOMPARE(log.count(QStringLiteral("drops a line longer than")), 1);
            messenger.dealDisconnect();
        } else if (channel == QLatin1String("keep-alive")) {
            box.keepAlive().setFlood(true);
            QVERIFY(box.keepAlive().listen());
            desktop_heartbeat heartbeat("127.0.0.2", fastHeartbeatTimings());
            heartbeat.start();
            QTRY_VERIFY(!box.keepAlive().requests().isEmpty());
            QTest::qWait(2000);
            QElapsedTimer stopping;
            stopping.start();
            heartbeat.stop();
            QVERIFY(stopping.elapsed() < 1500);
        } else if (channel == QLatin1String("older link")) {
            box.commandChannel().setFlood(true);
            QVERIFY(box.commandChannel().listen());
            desktop_connect_manager_old link(box.address().toString(), fastOlderLinkTimings());
            QList<int> *codes = recordInts(this, &link, &desktop_connect_manager_old::report_status_signal);
            link.start();
            QTRY_COMPARE_WITH_TIMEOUT(*codes, (QList<int> { 0, 1 }), 5000);
            QTest::qWait(2000);
            link.stop();
        } else if (channel == QLatin1String("handshake")) {
            box.commandChannel().setFlood(true);
            QVERIFY(box.commandChannel().listen());
            ServerConnectHelper::Timings timings;
            timings.listConnectMs = 1000;
            timings.listAnswerMs = 1000;
            ServerConnectHelper::instance()->setTimings(timings);
            QSignalSpy error(ServerConnectHelper::instance(), &ServerConnectHelper::signalGetServerInforError);
            ServerConnectHelper::instance()->connectByInput(box.address().toString());
            QVERIFY(error.wait(5000));
        } else {
            BoxStateChannel *state = box.stateChannel();
            auto manager = std::make_unique<MirrorStateManager>(box.address().toString());
            QVERIFY(state->waitForClient(5000));
            state->sendFiller(kHundredMegabytes, "STOP_MIRROR");
            QVERIFY(corvane::test::waitUntil([&] { return manager->reconnectFlag() == 0; }, 60000));
            manager.reset();
        }
        const qint64 growth = processprobe::peakResidentKiB() - before;
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps freed blocks in its quarantine (256 MB by default), so the
        // peak measures the quarantine, not what the channel holds; the plain build checks it.
        qInfo("peak grew by %lld KiB (not checked under AddressSanitizer)", growth);
#else
        QVERIFY2(growth < kMaxGrowthKiB, qPrintable(QStringLiteral("peak grew by %1 KiB").arg(growth)));
#endif
    }

    // Nothing listens on the box: every worker that reconnects by itself waits between
    // attempts, and the log says so in a few lines, not thousands.
    void refusedConnectionStorm()
    {
        LogCapture log;
        ReceiverBox box;
        const QString ip = box.address().toString();
        const qint64 opensBefore = processprobe::tcpActiveOpens();
        QVERIFY(opensBefore >= 0);
        Messenger messenger(ip);
        desktop_heartbeat heartbeat(ip.toLatin1().constData());
        heartbeat.start();
        desktop_connect_manager_old link(ip);
        link.start();
        desktop_eventhelper events(ip);
        events.start();
        QTest::qWait(3000);
        const qint64 attempts = processprobe::tcpActiveOpens() - opensBefore;
        const int lines = log.lines().size();
        heartbeat.stop();
        link.stop();
        events.stop();
        messenger.dealDisconnect();
        // In 3 s: the messenger every 3 s (2), the keep-alive every second (4), the older
        // link and the command channel once each; the counter sees a refused attempt once
        // or twice. Without pacing it would be thousands.
        QVERIFY2(attempts >= 6 && attempts <= 20, qPrintable(QString::number(attempts)));
        QVERIFY2(lines <= 60, qPrintable(log.lines().join(QLatin1Char('\n'))));
        QVERIFY(log.count(QStringLiteral("Connect 57395 failed!")) <= 2);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestFaultLineChannels test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fault_line_channels.moc"
