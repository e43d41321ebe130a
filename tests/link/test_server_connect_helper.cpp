/*
 * Drives the shared connection helper against fake receivers on loopback addresses and checks the
 * signals it gives and the exact bytes the receivers got. A request by list entry, typed address
 * or code starts a job on a worker; unless it is cancelled, its end shows as a device report or an
 * error, and a later password check uses the receiver reported before. The helper is one instance
 * for the whole run, so init() renews timings and signal spies, cleanup() waits for the worker to
 * go, and a test that sets the local address source empties it again.
 */
#include "BoxCommandChannel.h"
#include "BoxSequence.h"
#include "LogCapture.h"
#include "PinCodeAddress.h"
#include "ReceiverBox.h"
#include "ServerConnectHelper.h"
#include "TestEnv.h"

#include <QtTest>

namespace {

// What a receiver gets from a job that was given an address: the password question first, then the
// server info question, each closed by an empty line. The comparison is exact, so an added,
// missing or reordered query fails.
const QByteArray kHandshakeQueries = "GETPASSWORDCONFIG\r\nplovex\r\n\r\ngetServerInfo\r\n1\r\n\r\n";

// Keeps a job that runs into a time limit well below the 3000 ms the tests wait. Limits not named
// here keep their defaults.
ServerConnectHelper::Timings shortTimings()
{
    ServerConnectHelper::Timings timings;
    timings.listConnectMs = timings.listAnswerMs = 300;
    timings.letterCodeMs = 300;
    timings.digitConnectMs = timings.digitCheckMs = timings.digitInfoMs = 300;
    timings.passwordMs = 300;
    return timings;
}

QString digitCodeForHost(int third, int fourth)
{
    return QString::number(PinCodeConstants::kDigitCodeComplement - (third * 256 + fourth));
}

} // namespace

class TestServerConnectHelper : public QObject {
    Q_OBJECT
private:
    ServerConnectHelper *helper() const { return ServerConnectHelper::instance(); }

    // The server info is set before the channel listens, so no connection can meet a box without
    // it. The box lives as long as the returned pointer.
    std::unique_ptr<ReceiverBox> makeBox(const char *address, const QByteArray &serverInfo)
    {
        auto box = std::make_unique<ReceiverBox>(QHostAddress(QLatin1String(address)));
        box->commandChannel().setServerInfo(serverInfo);
        if (!box->commandChannel().listen())
            qWarning("box cannot listen on %s", address);
        return box;
    }

private slots:
    // Fresh spies start at zero, so signals of an earlier test are not counted, and the short
    // limits replace those that a test may have changed.
    void init()
    {
        helper()->setTimings(shortTimings());
        m_device = std::make_unique<QSignalSpy>(helper(), &ServerConnectHelper::signalConnectDevice);
        m_error = std::make_unique<QSignalSpy>(helper(), &ServerConnectHelper::signalGetServerInforError);
        m_passwordOk = std::make_unique<QSignalSpy>(helper(), &ServerConnectHelper::signalPassWordCheckSuccess);
        m_passwordFailed = std::make_unique<QSignalSpy>(helper(), &ServerConnectHelper::signalPassWordCheckFailed);
    }

    void cleanup()
    {
        // Let the job thread of this test end before the next one starts a job.
        QTRY_VERIFY(helper()->currentWorker() == nullptr);
    }

    void listDeviceReportsFeatures_data()
    {
        QTest::addColumn<QByteArray>("serverInfo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QList<bool>>("flags"); // quessel, password, previewV2, windows
        // The feature text is read as hex. 300240 has bits 21, 20, 9 and 6 set and turns all four
        // flags on; 100000 has just bit 20 and turns on the first one alone.
        QTest::newRow("all flags") << QByteArray("{\"name\":\"Hall\",\"feature\":\"300240\",\"id\":\"AABB\"}") << "Hall"
                                   << "AABB" << QList<bool> { true, true, true, true };
        // 80000000 in hex is 2147483648, one above the largest signed 32-bit number. The device is
        // still reported, with no flag set, and as the answer has no id the mac given by the
        // caller stays.
        QTest::newRow("too big for 32 bits") << QByteArray("{\"name\":\"Hall\",\"feature\":\"80000000\"}") << "Hall"
                                             << "listmac" << QList<bool> { false, false, false, false };
        QTest::newRow("quotes removed, numbers as text")
            << QByteArray("{\"name\":\"\\\"Big\\\" Hall\",\"feature\":\"100000\",\"id\":17}") << "Big Hall" << "17"
            << QList<bool> { true, false, false, false };
    }
    void listDeviceReportsFeatures()
    {
        QFETCH(QByteArray, serverInfo);
        QFETCH(QString, name);
        QFETCH(QString, mac);
        QFETCH(QList<bool>, flags);
        auto box = makeBox("127.0.0.2", serverInfo);
        helper()->slotConnectHistroyDevice(QStringLiteral("127.0.0.2"), QStringLiteral("listmac"),
            QStringLiteral("sn"), QStringLiteral("listed"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_device->isEmpty(), 3000);
        const QList<QVariant> report = m_device->first();
        QCOMPARE(report.at(0).toString(), QStringLiteral("127.0.0.2"));
        QCOMPARE(report.at(1).toString(), mac);
        QCOMPARE(report.at(2).toString(), name);
        QCOMPARE(report.at(3).toBool(), true); // history
        QCOMPARE(report.at(4).toBool(), false); // by input
        QCOMPARE((QList<bool> { report.at(5).toBool(), report.at(6).toBool(), report.at(7).toBool(),
                     report.at(8).toBool() }),
            flags);
        QCOMPARE(box->commandChannel().allReceived(), kHandshakeQueries);
        QCOMPARE(m_error->size(), 0);
    }

    void silentServerInfoGivesUnknownWindowsDevice()
    {
        auto box = makeBox("127.0.0.2", "unused");
        box->commandChannel().setPasswordConfigAnswer("password:1");
        // With no answer to the server info question the job runs out its limit and still reports
        // a device, unlike an answer that cannot be used, which gives an error. The info text set
        // above is therefore never sent.
        box->commandChannel().setSilentTo("getServerInfo");
        helper()->slotConnectNormalDevice(QStringLiteral("127.0.0.2"), QString(), QString(), QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_device->isEmpty(), 3000);
        const QList<QVariant> report = m_device->first();
        QCOMPARE(report.at(1).toString(), QString());
        QCOMPARE(report.at(2).toString(), QStringLiteral("unknow device"));
        QCOMPARE(report.at(5).toBool(), false);
        QCOMPARE(report.at(6).toBool(), true); // from the password answer
        QCOMPARE(report.at(8).toBool(), true); // taken for a Windows receiver
    }

    void unusableServerInfoReportsError_data()
    {
        QTest::addColumn<QByteArray>("serverInfo");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("flood");
        QTest::newRow("not json") << QByteArray("hello box") << false << false;
        QTest::newRow("array") << QByteArray("[1,2]") << false << false;
        QTest::newRow("no feature") << QByteArray("{\"name\":\"x\"}") << false << false;
        QTest::newRow("truncated") << QByteArray("{\"name\":\"x\",\"feat") << false << false;
        // The text is whole JSON, yet the test expects an error when it comes in two writes, so
        // the answer has to arrive in one piece.
        QTest::newRow("split in two writes") << QByteArray("{\"name\":\"Hall\",\"feature\":\"100000\"}") << true << false;
        // A receiver that sends without end must not hold the job: the error has to come within
        // the 3000 ms waited below.
        QTest::newRow("never ending") << QByteArray() << false << true;
    }
    void unusableServerInfoReportsError()
    {
        QFETCH(QByteArray, serverInfo);
        QFETCH(bool, split);
        QFETCH(bool, flood);
        auto box = makeBox("127.0.0.2", serverInfo);
        box->commandChannel().setSplitAnswers(split);
        box->commandChannel().setFlood(flood);
        helper()->connectByInput(QStringLiteral("127.0.0.2"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_error->isEmpty(), 3000);
        QCOMPARE(m_error->first().first().toBool(), true);
        QCOMPARE(m_device->size(), 0);
    }

    void typedTextChoosesTheJob()
    {
        // Seven digits are neither a six-digit code, an eight-letter code nor an address. The
        // error is given inside the call, which is why it can be compared without waiting.
        helper()->connectByInput(QStringLiteral("1234567"));
        QCOMPARE(m_error->size(), 1); // at once, no job
        QVERIFY(helper()->currentWorker() == nullptr);

        // Holds an address but is none as a whole: the connection fails.
        auto box = makeBox("127.0.0.2", "{\"name\":\"Hall\",\"feature\":\"0\"}");
        helper()->connectByInput(QStringLiteral("x127.0.0.2y"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_error->isEmpty(), 3000);
        QCOMPARE(box->commandChannel().connections().size(), 0);
    }

    void letterCodeIsCheckedThenServerInfoAsked()
    {
        // Feature 40 is the password bit, so the report would ask for a password if the accepted
        // code did not outweigh it.
        auto box = makeBox("127.0.0.2", "{\"name\":\"Hall\",\"feature\":\"40\",\"id\":\"M1\"}");
        const QString code = ipToLetterCode(QStringLiteral("127.0.0.2")).toLower();
        box->commandChannel().setAcceptedSecrets({ code });
        helper()->connectByInput(code);
        QTRY_VERIFY_WITH_TIMEOUT(!m_device->isEmpty(), 3000);
        // A code job asks no GETPASSWORDCONFIG: the code itself is checked as the password, and
        // the server info is asked once it is accepted.
        QCOMPARE(box->commandChannel().allReceived(),
            "CHECKPASSWORD\r\n" + code.toLatin1() + "\r\n\r\ngetServerInfo\r\n1\r\n\r\n");
        const QList<QVariant> report = m_device->first();
        QCOMPARE(report.at(0).toString(), QStringLiteral("127.0.0.2"));
        QCOMPARE(report.at(4).toBool(), true);
        QCOMPARE(report.at(6).toBool(), false); // the code was accepted: no password asked
    }

    void refusedLetterCodeReportsError()
    {
        auto box = makeBox("127.0.0.2", "{\"name\":\"Hall\",\"feature\":\"0\"}");
        const QString code = ipToLetterCode(QStringLiteral("127.0.0.2"));
        // The box was given no accepted secret, so it refuses the code and the job ends there,
        // without the server info question.
        helper()->connectByInput(code);
        QTRY_VERIFY_WITH_TIMEOUT(!m_error->isEmpty(), 3000);
        QCOMPARE(box->commandChannel().allReceived(), "CHECKPASSWORD\r\n" + code.toLatin1() + "\r\n\r\n");
    }

    void digitCodeTriesEachLocalNetworkInOrder()
    {
        auto refusing = makeBox("127.0.0.2", "{\"name\":\"Wrong\",\"feature\":\"0\"}");
        auto accepting = makeBox("127.1.0.2", "{\"name\":\"Right\",\"feature\":\"100000\"}");
        const QString code = digitCodeForHost(0, 2);
        accepting->commandChannel().setAcceptedSecrets({ code });
        // 127.2.0.2 has no box at all: refused, and the next candidate is tried.
        helper()->setLocalAddressSource(
            [] { return QStringList { "127.2.9.9", "127.0.9.9", "127.1.9.9", "127.1.8.8" }; });
        helper()->connectByInput(code);
        QTRY_VERIFY_WITH_TIMEOUT(!m_device->isEmpty(), 3000);
        helper()->setLocalAddressSource([] { return QStringList(); });

        QCOMPARE(m_device->first().at(0).toString(), QStringLiteral("127.1.0.2"));
        QCOMPARE(m_device->first().at(2).toString(), QStringLiteral("Right"));
        QCOMPARE(refusing->commandChannel().allReceived(), "CHECKPASSWORD\r\n" + code.toLatin1() + "\r\n\r\n");
        QCOMPARE(accepting->commandChannel().allReceived(),
            "CHECKPASSWORD\r\n" + code.toLatin1() + "\r\n\r\ngetServerInfo\r\n1\r\n\r\n");
        QVERIFY(refusing->commandChannel().connections().first().sequence
            < accepting->commandChannel().connections().first().sequence);
        QCOMPARE(accepting->commandChannel().connections().size(), 1); // the duplicate is never reached
    }

    void digitCodeAboveComplementReportsFailure()
    {
        auto box = makeBox("127.0.0.2", "{\"name\":\"Hall\",\"feature\":\"0\"}");
        helper()->setLocalAddressSource([] { return QStringList { "127.0.9.9" }; });
        // One above the complement makes the host number -1, which forms no valid octets, so no
        // receiver may be contacted and the request ends in an error.
        helper()->connectByInput(QString::number(PinCodeConstants::kDigitCodeComplement + 1));
        QTRY_VERIFY_WITH_TIMEOUT(!m_error->isEmpty(), 3000);
        helper()->setLocalAddressSource([] { return QStringList(); });
        QCOMPARE(box->commandChannel().connections().size(), 0);
    }

    void spliceCandidates()
    {
        const QString code = digitCodeForHost(7, 9);
        QCOMPARE(ServerConnectHelper::spliceCandidateIps(code, { "192.168.1.4", "10.0.5.2", "192.168.1.4" }),
            (QStringList { "192.168.7.9", "10.0.7.9", "192.168.7.9" }));
        QCOMPARE(ServerConnectHelper::spliceCandidateIps(code, {}), QStringList());
    }

    void passwordCheckUsesTheReportedReceiverAndIsNeverLogged()
    {
        LogCapture log;
        auto box = makeBox("127.0.0.2", "{\"name\":\"Hall\",\"feature\":\"300240\",\"id\":\"M1\"}");
        box->commandChannel().setAcceptedSecrets({ QStringLiteral("s3cr3t-pass") });
        helper()->slotConnectNormalDevice(QStringLiteral("127.0.0.2"), QString(), QString(), QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_device->isEmpty(), 3000);
        QCOMPARE(m_device->first().at(6).toBool(), true);
        // A request made while a worker still runs has no effect, so the test waits for it to go
        // before each password check.
        QTRY_VERIFY(helper()->currentWorker() == nullptr);

        // checkPassword() takes no address: it goes to the receiver reported above, so that report
        // has to come first.
        helper()->checkPassword(QStringLiteral("wrong-pass"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_passwordFailed->isEmpty(), 3000);
        QTRY_VERIFY(helper()->currentWorker() == nullptr);
        helper()->checkPassword(QStringLiteral("s3cr3t-pass"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_passwordOk->isEmpty(), 3000);
        const QList<QVariant> ok = m_passwordOk->first();
        QCOMPARE(ok.at(0).toString(), QStringLiteral("127.0.0.2"));
        QCOMPARE(ok.at(1).toString(), QStringLiteral("M1"));
        QCOMPARE(ok.at(2).toString(), QStringLiteral("Hall"));
        QCOMPARE((QList<bool> { ok.at(5).toBool(), ok.at(6).toBool(), ok.at(7).toBool() }),
            (QList<bool> { true, true, true }));
        QVERIFY(box->commandChannel().allReceived().endsWith("CHECKPASSWORD\r\ns3cr3t-pass\r\n\r\n"));
        // An empty log would make the two counts below pass without proving anything.
        QVERIFY(!log.lines().isEmpty());
        QCOMPARE(log.count(QStringLiteral("s3cr3t")), 0);
        QCOMPARE(log.count(QStringLiteral("wrong-pass")), 0);
    }

    void secondRequestWhileBusyReportsNothingAndChangesNothing()
    {
        auto box = makeBox("127.0.0.2", "{\"name\":\"First\",\"feature\":\"0\"}");
        auto other = makeBox("127.0.0.3", "{\"name\":\"Second\",\"feature\":\"0\"}");
        // The delay keeps the first job open while the second request arrives 30 ms later, and
        // stays below the 300 ms limit so that the first still succeeds.
        box->commandChannel().setAnswerDelayMs(100);
        helper()->slotConnectNormalDevice(QStringLiteral("127.0.0.2"), QString(), QString(), QStringLiteral("a"));
        QTest::qWait(30);
        helper()->slotConnectNormalDevice(QStringLiteral("127.0.0.3"), QString(), QString(), QStringLiteral("b"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_device->isEmpty(), 3000);
        QVERIFY(!m_device->wait(500));
        QCOMPARE(m_device->size(), 1);
        QCOMPARE(m_device->first().at(0).toString(), QStringLiteral("127.0.0.2"));
        QCOMPARE(m_device->first().at(2).toString(), QStringLiteral("First"));
        QCOMPARE(other->commandChannel().connections().size(), 0);
    }

    void cancelEndsTheJobWithoutReportAndFreesTheHelper()
    {
        auto box = makeBox("127.0.0.2", "{\"name\":\"Hall\",\"feature\":\"0\"}");
        box->commandChannel().setSilent(true);
        ServerConnectHelper::Timings slow = shortTimings();
        // With a 5000 ms answer limit and a silent box, only the cancel can end the job within the
        // 1000 ms checked below.
        slow.listAnswerMs = 5000;
        helper()->setTimings(slow);
        helper()->connectByInput(QStringLiteral("127.0.0.2"));
        // Once the first question has arrived the job is known to be waiting for its answer, so
        // the cancel hits a running wait.
        QTRY_COMPARE(box->commandChannel().allReceived(), QByteArray("GETPASSWORDCONFIG\r\nplovex\r\n\r\n"));
        QElapsedTimer elapsed;
        elapsed.start();
        helper()->cancelConnectEvent();
        QTRY_VERIFY(helper()->currentWorker() == nullptr);
        QVERIFY(elapsed.elapsed() < 1000);
        QCOMPARE(m_device->size() + m_error->size(), 0);

        box->commandChannel().setSilent(false);
        helper()->setTimings(shortTimings());
        helper()->connectByInput(QStringLiteral("127.0.0.2"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_device->isEmpty(), 3000);
    }

    void realTimeWaitsForSilentReceiver()
    {
        // The default limits apply here. Neither question is answered, and the waits together must
        // come to about 4 seconds; the lower bound catches a job that gives up early, the upper
        // one a job that waits too long.
        helper()->setTimings(ServerConnectHelper::Timings());
        auto box = makeBox("127.0.0.2", "{\"name\":\"Hall\",\"feature\":\"0\"}");
        box->commandChannel().setSilent(true);
        QElapsedTimer elapsed;
        elapsed.start();
        helper()->connectByInput(QStringLiteral("127.0.0.2"));
        QVERIFY(m_device->wait(6000));
        QVERIFY2(elapsed.elapsed() >= 3900 && elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(m_device->first().at(2).toString(), QStringLiteral("unknow device"));
    }

private:
    std::unique_ptr<QSignalSpy> m_device;
    std::unique_ptr<QSignalSpy> m_error;
    std::unique_ptr<QSignalSpy> m_passwordOk;
    std::unique_ptr<QSignalSpy> m_passwordFailed;
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    // The application object must exist before the test and outlive it, as the waits and the
    // signals from the worker need its event loop.
    QCoreApplication app(argc, argv);
    TestServerConnectHelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_server_connect_helper.moc"
