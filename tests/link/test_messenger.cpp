/*
 * Runs a real Messenger against a receiver played by ReceiverBox on a local address and checks
 * both directions: the lines that reach the receiver and the codes the client raises.
 * MessengerCodeRecorder keeps the codes in order as text, either a bare number or number:value.
 * Most tests start the box listening, create the messenger, wait for code 0, which means the
 * receiver has accepted the client, and then act. QTRY macros and qWait keep the event loop
 * running meanwhile. One test drives SocketOwner, the transport, directly against a plain
 * QTcpServer.
 */
#include "BoxMessenger.h"
#include "LogCapture.h"
#include "Messenger.h"
#include "MessengerCodeRecorder.h"
#include "MessengerCodec.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "SocketOwner.h"
#include "TestEnv.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <sys/socket.h>

namespace {

// The comparison is byte for byte, so the runs of four spaces and the order of the keys matter.
// The name Desk comes from initTestCase.
const QByteArray kClientInfo = "{    \"clientName\": \"Desk\",    \"clientType\": 0,    \"reportClientInfo\": \"N\","
                               "    \"versionCode\": 14,    \"versionName\": \"1.2.0310\"}";

// Short timings keep the tests quick while keeping their order: both resends fall well before the
// connect timeout. Tests that depend on one interval change it in their own copy.
Messenger::Timings fastTimings()
{
    Messenger::Timings timings;
    timings.connectTimeoutMs = 3000;
    timings.heartbeatMs = 100;
    timings.firstResendMs = 200;
    timings.secondResendMs = 400;
    timings.transportConnectWaitMs = 300;
    return timings;
}

} // namespace

class TestMessenger : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The saved name is the one that kClientInfo expects in the
    // introduction.
    void initTestCase() { saveClientName(QStringLiteral("Desk")); }

    void acceptedClientGetsCodeZeroThenHeartbeats()
    {
        ReceiverBox box;
        QVERIFY(box.messenger().listen());
        Messenger::Timings timings = fastTimings();
        // The timeout is shortened to 600 ms so that the 800 ms wait below surely passes it.
        timings.connectTimeoutMs = 600;
        Messenger messenger(box.address().toString(), timings);
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" });
        // Three heartbeats plus the client info make at least four lines, so the indexes 0 to 3
        // read below exist.
        QTRY_VERIFY(box.messenger().linesContaining("heartbeat").size() >= 3);
        const QList<QByteArray> lines = box.messenger().lines();
        QCOMPARE(lines.at(0), kClientInfo);
        // Heartbeats are numbered from 0 and follow the client info directly.
        QCOMPARE(lines.at(1), QByteArray("{    \"heartbeat\": 0}"));
        QCOMPARE(lines.at(2), QByteArray("{    \"heartbeat\": 1}"));
        QCOMPARE(lines.at(3), QByteArray("{    \"heartbeat\": 2}"));
        QTest::qWait(800); // past the connect timeout
        QCOMPARE(recorder.codes.first(), QStringLiteral("0"));
        // Acceptance has to cancel the connect timeout, which would raise 13, and the two resends,
        // which would send the client info again.
        QCOMPARE(recorder.count("13"), 0);
        QCOMPARE(box.messenger().linesContaining("reportClientInfo").size(), 1);
        messenger.dealDisconnect();
    }

    void receiverMessagesBecomeCodes_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QStringList>("codes");
        // A mode is reported when it changes, so the repeated line adds nothing.
        QTest::newRow("cast mode once") << QByteArrayList { "{\"castMode\":1}", "{\"castMode\":1}" }
                                        << QStringList { "2:1" };
        // The mode starts out as -1, so a first -1 changes nothing and gives no code.
        QTest::newRow("first -1 is no change") << QByteArrayList { "{\"castMode\":-1}" } << QStringList();
        QTest::newRow("null ignored") << QByteArrayList { "{\"castMode\":null}" } << QStringList();
        // Codes follow a fixed order, not the order in the JSON: the cast mode comes out before
        // the disconnect although it was written second.
        QTest::newRow("fixed order") << QByteArrayList { "{\"disconnectClient\":1,\"castMode\":4}" }
                                     << QStringList { "2:4", "1" };
        // The order is not that of the sorted keys either: castState would sort first but is
        // reported last.
        QTest::newRow("every mode") << QByteArrayList { "{\"mirrorMode\":1,\"multiScreen\":2,\"radioMode\":3,"
                                                        "\"castState\":4}" }
                                    << QStringList { "3:1", "4:2", "15:3", "5:4" };
        QTest::newRow("number in a string") << QByteArrayList { "{\"castMode\":\"2\"}" } << QStringList { "2:2" };
        // 361 and -90 are refused and 360 is accepted, so the upper end belongs to the range.
        QTest::newRow("rotation range") << QByteArrayList { "{\"rotation\":361}", "{\"rotation\":-90}",
                                               "{\"rotation\":360}" }
                                        << QStringList { "11:360" };
        // Only the value 1 gives a code here; 2 is passed over without one.
        QTest::newRow("support mirror") << QByteArrayList { "{\"supportMirror\":2}", "{\"supportMirror\":1}" }
                                        << QStringList { "12:1" };
        // The invitation carries its value as text, whether the JSON holds a string or a number.
        // Cancelling raises a bare 8 without a value.
        QTest::newRow("requests and invitations")
            << QByteArrayList { "{\"replyCastRequest\":2}", "{\"inviteCast\":\"Join?\"}", "{\"inviteCast\":5}",
                   "{\"cancelCastInvite\":1}" }
            << QStringList { "6:2", "7:Join?", "7:5", "8" };
        // An empty name is ignored, and the same name twice is reported once.
        QTest::newRow("device name") << QByteArrayList { "{\"deviceName\":\"\"}", "{\"deviceName\":\"Hall\"}",
                                            "{\"deviceName\":\"Hall\"}" }
                                     << QStringList { "9:Hall" };
        // The first four lines give no code and do not end the connection. A list is valid JSON
        // but converts to 0, which counts as a change of mode and gives 2:0.
        QTest::newRow("bad lines refused, good ones kept")
            << QByteArrayList { "not json", "[1,2]", "{\"castMode\":", "\xff\xfe", "{\"castMode\":[1]}",
                   "{\"castMode\":7}" }
            << QStringList { "2:0", "2:7" };
    }
    void receiverMessagesBecomeCodes()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QStringList, codes);
        ReceiverBox box;
        QVERIFY(box.messenger().listen());
        Messenger messenger(box.address().toString(), fastTimings());
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" });
        for (const QByteArray &line : lines)
            box.messenger().sendLine(line);
        // Lines are handled in order, so once 14 arrives the lines before it have been dealt with.
        // That makes it possible to check that a line raised no code without waiting for a fixed
        // time.
        box.messenger().sendLine("{\"replyExitFullscreen\":1}"); // marks the end
        QTRY_VERIFY(recorder.codes.contains("14"));
        // The complete list is compared, so an extra, missing or misplaced code fails the row.
        QCOMPARE(recorder.codes, QStringList { "0" } + codes + QStringList { "14" });
        messenger.dealDisconnect();
    }

    void reportInfoIsAnsweredWithoutCode()
    {
        ReceiverBox box;
        QVERIFY(box.messenger().listen());
        Messenger messenger(box.address().toString(), fastTimings());
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" });
        box.messenger().sendLine("{\"reportInfo\":1}");
        // The messenger answers this request by itself. The user of the class hears nothing of it,
        // which is why the codes stay at 0 alone.
        QTRY_COMPARE(box.messenger().linesContaining("replyInfo"), QList<QByteArray> { "{    \"replyInfo\": \"N\"}" });
        QCOMPARE(recorder.codes, QStringList { "0" });
        messenger.dealDisconnect();
    }

    void linesSplitAcrossWritesArriveWhole()
    {
        ReceiverBox box;
        QVERIFY(box.messenger().listen());
        Messenger messenger(box.address().toString(), fastTimings());
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" });
        // A line, then the start of the next; the rest follows in a later write (also in the
        // middle of a UTF-8 sequence).
        box.messenger().sendSplit("{\"castMode\":1}\n{\"mirrorMode\":2}\n", 20, 150);
        // The pause is longer than the 150 given to sendSplit, so the late part of the first text
        // is out before the second text starts.
        QTest::qWait(250);
        box.messenger().sendSplit("{\"inviteCast\":\"\xc3\xa9t\xc3\xa9\"}\n{\"castMode\":3}\n", 20, 150);
        QTRY_COMPARE(recorder.codes,
            (QStringList { "0", "2:1", "3:2", QString::fromUtf8("7:\xc3\xa9t\xc3\xa9"), "2:3" }));
        messenger.dealDisconnect();
    }

    void receiverWithoutLineFeedsIsHeard()
    {
        ReceiverBox box;
        box.messenger().setLineFeeds(false);
        QVERIFY(box.messenger().listen());
        Messenger messenger(box.address().toString(), fastTimings());
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" }); // the acceptance has no line feed either
        // The third object has braces and an escaped quote inside a string. Counting braces
        // without regard to strings would end it too early.
        const QByteArrayList objects { "{\"castMode\":1}", "{\"mirrorMode\":2}", "{\"inviteCast\":\"a}b{\\\"\"}",
            "{\"castMode\":3}" };
        QStringList expected { "0" };
        const QStringList codes { "2:1", "3:2", "7:a}b{\"", "2:3" };
        for (int i = 0; i < objects.size(); ++i) {
            box.messenger().sendLine(objects.at(i));
            expected << codes.at(i);
            QTRY_COMPARE(recorder.codes, expected); // heard before the next write
        }
        // Twelve unanswered heartbeats raise code 10. Waiting twelve intervals would therefore
        // show it if the answers, which have no line feed either, were not heard.
        QTest::qWait(12 * fastTimings().heartbeatMs); // heartbeat answers are heard too
        QCOMPARE(recorder.count("10"), 0);
        messenger.dealDisconnect();
    }

    void oversizeLineIsDroppedWithLogLine()
    {
        LogCapture log;
        ReceiverBox box;
        QVERIFY(box.messenger().listen());
        Messenger messenger(box.address().toString(), fastTimings());
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" });
        // The name alone is 300 * 1024 = 307200 bytes. If the line got through, it would add a
        // code 9 with that name.
        const QByteArray huge = "{\"deviceName\":\"" + QByteArray(300 * 1024, 'n') + "\"}\n";
        box.messenger().sendRaw(huge);
        // QByteArrayLiteral keeps the embedded zero byte. The line before it must still be heard
        // after the dropped one, while the castMode 9 behind it must not.
        box.messenger().sendRaw(QByteArrayLiteral("{\"castMode\":1}\nafter a NUL the chunk ends\0{\"castMode\":9}\n"));
        QTRY_COMPARE(recorder.codes, (QStringList { "0", "2:1" }));
        QVERIFY(log.waitFor(QStringLiteral("drops a line longer than")));
        // Leaves time for an unwanted late code, such as 2:9, before the list is compared again.
        QTest::qWait(200);
        QCOMPARE(recorder.codes, (QStringList { "0", "2:1" }));
        messenger.dealDisconnect();
    }

    void noAcceptanceResendsClientInfoTwiceThenFails()
    {
        ReceiverBox box;
        box.messenger().setAcceptClient(false);
        QVERIFY(box.messenger().listen());
        Messenger::Timings timings = fastTimings();
        // The resends at 200 and 400 ms both fit before 700 ms, so the timeout comes after the
        // third introduction.
        timings.connectTimeoutMs = 700;
        Messenger messenger(box.address().toString(), timings);
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "13" });
        // Code 13 must come once, and nothing may follow it.
        QTest::qWait(300);
        QCOMPARE(recorder.codes, QStringList { "13" });
        // One introduction and two resends, and nothing else: no heartbeat goes out before the
        // receiver accepts the client.
        QCOMPARE(box.messenger().lines(), (QList<QByteArray> { kClientInfo, kClientInfo, kClientInfo }));
        messenger.dealDisconnect();
    }

    void missedHeartbeatsRaiseTenUntilTheLimitMoves()
    {
        ReceiverBox box;
        box.messenger().setReplyHeartbeats(false);
        QVERIFY(box.messenger().listen());
        Messenger::Timings timings = fastTimings();
        timings.heartbeatMs = 3600 * 1000; // heartbeats are driven by hand below
        Messenger messenger(box.address().toString(), timings);
        MessengerCodeRecorder recorder(&messenger);
        // Acceptance sends the first heartbeat, so the loop below starts counting at 2.
        QTRY_COMPARE(recorder.codes, QStringList { "0" }); // and heartbeat 1 of 12
        for (int heartbeat = 2; heartbeat <= 11; ++heartbeat)
            messenger.sendHeartbeat();
        QCOMPARE(recorder.count("10"), 0);
        messenger.sendHeartbeat(); // the 12th
        QCOMPARE(recorder.count("10"), 1);
        // Moves the limit from 12 to 17: the next four heartbeats, 13 to 16, stay quiet and the
        // 17th raises code 10 again.
        messenger.addTimeOutCount();
        for (int heartbeat = 0; heartbeat < 4; ++heartbeat)
            messenger.sendHeartbeat();
        QCOMPARE(recorder.count("10"), 1);
        messenger.sendHeartbeat();
        QCOMPARE(recorder.count("10"), 2);

        // An answer sets the count of missed heartbeats back to zero. The eleven that follow
        // therefore raise nothing, one short of twelve.
        box.messenger().sendLine("{\"replyHeartbeat\":1}");
        QTest::qWait(200);
        for (int heartbeat = 0; heartbeat < 11; ++heartbeat)
            messenger.sendHeartbeat();
        QCOMPARE(recorder.count("10"), 2);

        // The first one on acceptance, ten up to the eleventh, the twelfth, four quiet ones, the
        // seventeenth and eleven after the answer: 28 in all.
        const int sent = 1 + 10 + 1 + 4 + 1 + 11;
        QTRY_COMPARE(box.messenger().linesContaining("heartbeat").size(), sent);
        messenger.pause();
        // While paused, a heartbeat is neither sent nor counted as missed.
        messenger.sendHeartbeat();
        QTest::qWait(200);
        QCOMPARE(box.messenger().linesContaining("heartbeat").size(), sent);
        QCOMPARE(recorder.count("10"), 2);
        messenger.resume();
        // This is the twelfth since the answer, as the paused one did not count, so code 10 comes
        // for the third time.
        messenger.sendHeartbeat();
        QCOMPARE(recorder.count("10"), 3);
        // With numbering from 0, the 29th heartbeat sent carries 28. Neither the receiver's answer
        // nor the pause disturbs the numbering.
        QTRY_COMPARE(box.messenger().linesContaining("heartbeat").last(),
            QByteArray("{    \"heartbeat\": " + QByteArray::number(sent) + "}"));
        messenger.dealDisconnect();
    }

    void lostConnectionReconnectsAndIntroducesAgain()
    {
        ReceiverBox box;
        QVERIFY(box.messenger().listen());
        // Resends of the first connection must not fall into the reconnection.
        Messenger::Timings timings = fastTimings();
        timings.firstResendMs = 2000;
        timings.secondResendMs = 2500;
        Messenger messenger(box.address().toString(), timings);
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" });
        // The connection breaks in the middle of this line, so it must give no 2:5, and its first
        // part must not be joined to what the next connection brings.
        box.messenger().sendAndCloseMidLine("{\"castMode\":5}\n");
        QTRY_COMPARE_WITH_TIMEOUT(box.messenger().connectionCount(), 2, 3000);
        // The new connection begins with the client info again, since the receiver has to know who
        // is calling.
        QTRY_COMPARE(box.messenger().linesContaining("reportClientInfo").size(), 2);
        box.messenger().sendLine("{\"castMode\":6}");
        // The reconnection raises no second code 0; the user of the class sees just the next
        // message.
        QTRY_COMPARE(recorder.codes, (QStringList { "0", "2:6" }));
        messenger.dealDisconnect();
    }

    void goodbyeGoesOutBeforeTheConnectionCloses()
    {
        ReceiverBox box;
        QVERIFY(box.messenger().listen());
        Messenger messenger(box.address().toString(), fastTimings());
        MessengerCodeRecorder recorder(&messenger);
        QTRY_COMPARE(recorder.codes, QStringList { "0" });
        messenger.sendInviteCastTimeoutMsg();
        messenger.sendStopCast();
        messenger.sendDisconnect();
        // Called directly after the three sends, without returning to the event loop. Closing must
        // therefore let the queued lines out first and in their order.
        messenger.dealDisconnect();
        QTRY_VERIFY(box.messenger().received().endsWith("{    \"replayInviteCast\": 1,    \"replyCastInvite\": 2}\n"
                                                         "{    \"cancelCast\": true}\n{    \"disconnect\": \"N\"}\n"));
    }

    // A line longer than what the connection holds while the receiver does not read goes out
    // whole once it reads again, though nothing else comes to wake the transport.
    void lineTheReceiverTakesLateGoesOutWhole()
    {
        QTcpServer receiver;
        QVERIFY(receiver.listen(QHostAddress(QStringLiteral("127.0.0.3")), MessengerCodec::kPort));
        const int smallWindow = 4096; // taken over by the accepted connection
        // The size has to be set on the listening socket before the connection is accepted. With a
        // small receive buffer the peer's kernel takes in little at a time, so the long line
        // cannot leave in one go.
        QCOMPARE(setsockopt(int(receiver.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &smallWindow,
                            sizeof smallWindow),
                 0);
        SocketOwner transport(QStringLiteral("127.0.0.3"), 300);
        transport.start();
        QVERIFY(receiver.waitForNewConnection(5000));
        QTcpSocket *peer = receiver.nextPendingConnection();
        // 24 MiB is 25165824 bytes. The transport adds the line feed, so the receiver should count
        // 25165825.
        const QByteArray line(24 * 1024 * 1024, 'x');
        transport.write(line);
        QTest::qWait(500); // the receiver reads nothing for a while
        QByteArray received;
        QDeadlineTimer deadline(20000);
        while (received.size() < line.size() + 1 && !deadline.hasExpired()) {
            // bytesAvailable is asked first because waitForReadyRead waits for new data and would
            // not report what is already buffered. The deadline ends the loop if the rest never
            // comes.
            if (peer->bytesAvailable() > 0 || peer->waitForReadyRead(200))
                received += peer->readAll();
        }
        QCOMPARE(received.size(), line.size() + 1);
        QVERIFY(received.endsWith("x\n"));
        transport.stop();
    }

    void refusedConnectionsArePaced()
    {
        LogCapture log;
        ReceiverBox box;
        box.messenger().refuse();
        Messenger messenger(box.address().toString(), fastTimings());
        // A refused connection fails at once, so without the 300 ms wait between attempts there
        // would be far more than five in this second. The range leaves room for a slow machine.
        // The connect timeout of 3000 ms does not interfere.
        QTest::qWait(1000);
        const int attempts = log.count(QStringLiteral("Connect 57395 failed!"));
        QVERIFY2(attempts >= 2 && attempts <= 5, qPrintable(QString::number(attempts)));
        messenger.dealDisconnect();
    }

    void realTimeConnectTimeoutAndPacing()
    {
        LogCapture log;
        ReceiverBox box;
        box.messenger().refuse();
        QElapsedTimer elapsed;
        // The clock starts before the messenger exists, so the measured time covers its whole
        // connect timeout.
        elapsed.start();
        // Uses the default timings, unlike the other messenger tests, to check the values the
        // class has on its own.
        Messenger messenger(box.address().toString());
        MessengerCodeRecorder recorder(&messenger);
        // The waiting limit lies above the 10000 ms allowed below, so a timeout that is a little
        // late fails with its measured time.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.codes, QStringList { "13" }, 11000);
        QVERIFY2(elapsed.elapsed() >= 8900 && elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(log.count(QStringLiteral("Connect 57395 failed!")) <= 4);
        messenger.dealDisconnect();
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    // Timers, sockets and the waiting macros need an application object, so it is created before
    // the tests run and outlives them.
    QCoreApplication app(argc, argv);
    TestMessenger test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_messenger.moc"
