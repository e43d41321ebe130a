/*
 * Runs the local control API in this process, sends it request lines over TCP and compares the
 * reply lines byte for byte, with fake receivers on loopback addresses at the far end. One server
 * serves all tests, while a new client is connected for each test and each table row. Server,
 * controller and settings are shared, so init() puts back the name, volume and touch flag that
 * rows change, and cleanup() waits for the connect helper to be idle. stopRunning is tested on a
 * separate program, as it ends the process it runs in.
 */
#include "ApiClient.h"
#include "ApiController.h"
#include "ApiServer.h"
#include "BoxCommandChannel.h"
#include "BoxControlSession.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxStateChannel.h"
#include "ConnectDeviceHelper.h"
#include "DevicesManager.h"
#include "LogCapture.h"
#include "PinCodeAddress.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TouchAble.h"
#include "fakes/FakeNetworkAdapters.h"

#include <QProcess>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

constexpr quint16 kApiPort = 8121;
const QHostAddress kBoxAddress(QStringLiteral("127.0.0.2"));

// When the first log line holding both texts was written.
QDateTime logTime(const LogCapture &log, const char *text, const char *also)
{
    for (const QString &line : log.lines()) {
        if (line.contains(QLatin1String(text)) && line.contains(QLatin1String(also)))
            return QDateTime::fromString(line.mid(6, 23), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    }
    // An invalid time makes msecsTo() return 0, so a missing log line fails the gap check in
    // controlSession() instead of passing it.
    return QDateTime();
}

// Builds the exact text of a reply that has only a result. The four spaces are the indent of
// multi-line JSON whose line breaks are gone, and the keys stand in alphabetical order, so the
// reply key precedes result.
QByteArray resultLine(const QByteArray &reply, int result)
{
    return "{    \"" + reply + "\": \"N\",    \"result\": " + QByteArray::number(result) + "}\n";
}

corvane::platform::NetworkAdapter wired(const QString &address)
{
    corvane::platform::NetworkAdapter adapter;
    adapter.name = QStringLiteral("eth0");
    adapter.description = QStringLiteral("Ethernet adapter eth0");
    adapter.type = corvane::platform::NetworkAdapter::Ethernet;
    adapter.ipv4Address = address;
    adapter.gateway = QStringLiteral("127.0.0.254");
    adapter.up = true;
    return adapter;
}

// Only the command channel listens on such a box. Until a test sets accepted secrets it refuses a
// password check.
std::unique_ptr<ReceiverBox> commandBox(const QHostAddress &address, const QByteArray &serverInfo)
{
    auto box = std::make_unique<ReceiverBox>(address);
    box->commandChannel().setServerInfo(serverInfo);
    box->commandChannel().listen();
    return box;
}

} // namespace

class TestApiController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_server = std::make_unique<ApiServer>(kApiPort);
        QVERIFY(m_server->isListening());
        ConnectDeviceHelper::Timings timings;
        // One second bounds a step that gets no answer, yet stays above the 500 ms answer delay
        // that checkPassword() sets.
        timings.passwordConnectMs = timings.passwordAnswerMs = 1000;
        timings.digitConnectMs = timings.digitAnswerMs = 1000;
        timings.letterConnectMs = timings.letterAnswerMs = 1000;
        timings.addressConnectMs = timings.serverInfoMs = 1000;
        ApiController::instance()->connectDeviceHelper()->setTimings(timings);
    }

    void cleanupTestCase() { m_server.reset(); }

    void init()
    {
        // Runs before each table row too. The getShareScreenState row, for one, expects volume 100
        // and touchAble true although earlier rows changed both.
        saveClientName(QStringLiteral("Meeting PC"));
        saveSetting(QStringLiteral("/other/volume"), QStringLiteral("100"));
        gTouchAble = true;
        m_client = std::make_unique<ApiClient>(kApiPort);
        QVERIFY(m_client->isConnected());
        QVERIFY(m_client->waitUntilServed(kWaitMs));
    }

    void cleanup()
    {
        // A connect or password job still running could make the next test's request be answered
        // as busy.
        QVERIFY(waitUntil([] { return !ApiController::instance()->connectDeviceHelper()->isBusy(); }, kWaitMs));
        m_client.reset();
    }

    // Request lines and the exact reply lines they give.
    void requestLines_data()
    {
        // In these rows 1 marks a request carried out, 0 one with a missing or bad value, and -1
        // an action that needs a running share or session. A missing IP for startControlServer
        // gives 4 instead of 0.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("getClientName") << QByteArray("{\"getClientName\":\"N\"}\n")
                                       << QByteArray("{    \"name\": \"Meeting PC\",    \"replyGetClientName\": \"N\"}\n");
        QTest::newRow("setClientName") << QByteArray("{\"setClientName\":\"N\",\"name\":\"Hall\"}\r\n")
                                       << resultLine("replySetClientName", 1);
        QTest::newRow("setClientName empty") << QByteArray("{\"setClientName\":\"N\",\"name\":\"\"}\n")
                                             << resultLine("replySetClientName", 0);
        // The JSON escapes become a real line break in the name. The name is refused as a whole,
        // not cut at the break.
        QTest::newRow("setClientName with a line break")
            << QByteArray("{\"setClientName\":\"N\",\"name\":\"Hall\\r\\nsayByebye\"}\n")
            << resultLine("replySetClientName", 0);
        // Both ends of 0 to 100 are accepted, and a number may come as text; -1, 101 and a missing
        // value are refused and give 0.
        QTest::newRow("volume 0") << QByteArray("{\"setShareScreenVolume\":\"N\",\"volume\":0}\n")
                                  << resultLine("replyShareScreenVolume", 1);
        QTest::newRow("volume 100 as text") << QByteArray("{\"setShareScreenVolume\":\"N\",\"volume\":\"100\"}\n")
                                            << resultLine("replyShareScreenVolume", 1);
        QTest::newRow("volume -1") << QByteArray("{\"setShareScreenVolume\":\"N\",\"volume\":-1}\n")
                                   << resultLine("replyShareScreenVolume", 0);
        QTest::newRow("volume 101") << QByteArray("{\"setShareScreenVolume\":\"N\",\"volume\":101}\n")
                                    << resultLine("replyShareScreenVolume", 0);
        QTest::newRow("volume missing") << QByteArray("{\"setShareScreenVolume\":\"N\"}\n")
                                        << resultLine("replyShareScreenVolume", 0);
        QTest::newRow("pause without a run") << QByteArray("{\"pauseShareScreen\":\"N\"}\n")
                                             << resultLine("replyPauseShareScreen", -1);
        QTest::newRow("resume without a run") << QByteArray("{\"resumeShareScreen\":\"N\"}\n")
                                              << resultLine("replyResumeShareScreen", -1);
        QTest::newRow("touchable") << QByteArray("{\"setShareScreenTouchable\":\"N\",\"touchAble\":false}\n")
                                   << resultLine("replySetShareScreenTouchableJson", 1);
        QTest::newRow("touchable missing") << QByteArray("{\"setShareScreenTouchable\":\"N\"}\n")
                                           << resultLine("replySetShareScreenTouchableJson", 0);
        // Stopping gives 1 even when nothing runs, while pausing and resuming without a run give
        // -1.
        QTest::newRow("stopShareScreen") << QByteArray("{\"stopShareScreen\":\"N\"}\n")
                                         << resultLine("replyStopShareScreen", 1);
        QTest::newRow("startShareScreen without IP") << QByteArray("{\"startShareScreen\":\"N\"}\n")
                                                     << resultLine("replyStartShareScreen", 0);
        QTest::newRow("extended screen that cannot be had")
            << QByteArray("{\"startShareScreen\":\"N\",\"IP\":\"127.0.0.2\",\"extendScreen\":true}\n")
            << resultLine("replyStartShareScreen", 4);
        QTest::newRow("connectDevice without text") << QByteArray("{\"connectDevice\":\"N\"}\n")
                                                    << resultLine("replyConnectDevice", 0);
        QTest::newRow("checkPassword without password")
            << QByteArray("{\"checkPassword\":\"N\",\"IP\":\"127.0.0.2\"}\n") << resultLine("replyCheckPassword", 0);
        QTest::newRow("startControlServer without IP") << QByteArray("{\"startControlServer\":\"N\"}\n")
                                                       << resultLine("replyStartControlServer", 4);
        QTest::newRow("request cast without session") << QByteArray("{\"controlServerRequestCast\":\"N\"}\n")
                                                      << resultLine("replyControlServerRequestCast", -1);
        QTest::newRow("cancel full screen without session")
            << QByteArray("{\"controlServerCancelFullScreen\":\"N\"}\n")
            << resultLine("replyControlServerCancelFullScreen", -1);
        QTest::newRow("stopControlServer") << QByteArray("{\"stopControlServer\":\"N\"}\n")
                                           << resultLine("replyStopControlServer", 1);
        QTest::newRow("disconnectDevice") << QByteArray("{\"disconnectDevice\":\"N\"}\n")
                                          << resultLine("replyDisconnectDevice", 1);
        // An empty list prints as a bracket pair with the four-space indent between. The row needs
        // an empty device list, which holds because tests run in the order declared and
        // listedPasswordBox() comes later.
        QTest::newRow("getDeviceList, nothing found")
            << QByteArray("{\"getDeviceList\":\"N\"}\n")
            << QByteArray("{    \"data\": [    ],    \"length\": 0,    \"replyGetDeviceList\": \"N\"}\n");
        QTest::newRow("getShareScreenState")
            << QByteArray("{\"getShareScreenState\":\"N\"}\n")
            << QByteArray("{    \"installExtendScreenDrive\": false,    \"replyShareScreenState\": \"N\",    \"sharing\": "
                          "false,    \"supportExtendScreen\": false,    \"touchAble\": true,    \"volume\": 100}\n");
    }
    void requestLines()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        m_client->send(request);
        // The name to wait for is cut out of the expected line: the search finds the quote before
        // reply, + 1 steps past it, and the next quote ends the name. This also works for lines
        // where another key, such as name or data, comes first.
        const int quote = reply.indexOf("\"reply") + 1;
        const QByteArray name = reply.mid(quote, reply.indexOf('"', quote) - quote);
        QCOMPARE(m_client->waitForReply(name, kWaitMs), reply);
    }

    // Several commands of one line run in table order: the name is set before it is read.
    void severalCommandsInOneLine()
    {
        LogCapture log;
        // getClientName comes first in the text and also in alphabetical order, so the new name in
        // its reply shows that neither decides the order.
        m_client->send("{\"getClientName\":\"N\",\"setClientName\":\"N\",\"name\":\"New name\"}\n");
        QCOMPARE(m_client->waitForReply("replyGetClientName", kWaitMs),
            QByteArray("{    \"name\": \"New name\",    \"replyGetClientName\": \"N\"}\n"));
        QCOMPARE(m_client->received().first(), resultLine("replySetClientName", 1));
        QCOMPARE(log.count(QStringLiteral("Message: ")), 2);
    }

    // A null command value runs nothing; broken lines are logged and skipped; a line cut over
    // two writes still runs.
    void nullsErrorsAndSplitLines()
    {
        LogCapture log;
        m_client->send("{\"getClientName\":null}\n[1,2]\n{\n");
        // The unfinished object is the last of the three lines, and lines are handled in order, so
        // once its parse error is logged the two before it are done.
        QVERIFY(log.waitFor(QStringLiteral("JsonParseError::"), kWaitMs));
        QCOMPARE(log.count(QStringLiteral("Json is Null")), 1);
        m_client->send("{\"getClie");
        // The pause lets the first half arrive as a read of its own, so the server has to keep it
        // until the line feed comes.
        QTest::qWait(100);
        m_client->send("ntName\":\"N\"}\n");
        QVERIFY(!m_client->waitForReply("replyGetClientName", kWaitMs).isEmpty());
        QCOMPARE(m_client->received().size(), 1);
    }

    // Every reply reaches every client, whoever asked.
    void repliesAreBroadcast()
    {
        ApiClient other(kApiPort);
        QVERIFY(other.isConnected());
        other.send("{\"getClientName\":\"N\"}\n");
        const QByteArray line = m_client->waitForReply("replyGetClientName", kWaitMs);
        QVERIFY(!line.isEmpty());
        QCOMPARE(other.waitForReply("replyGetClientName", kWaitMs), line);
    }

    // Connecting by typed address, by 8-letter and 6-digit code, and checking a password.
    void connectByAddress_data()
    {
        QTest::addColumn<QByteArray>("serverInfo");
        QTest::addColumn<int>("result");
        // Only a readable answer with both a name and the password bit gives 2. Without the name,
        // or with text that is no JSON, the device still counts as connected and gives 1.
        QTest::newRow("open box") << QByteArray("{\"name\":\"Box\",\"feature\":\"100000\"}") << 1;
        QTest::newRow("password box") << QByteArray("{\"name\":\"Box\",\"feature\":\"40\"}") << 2;
        QTest::newRow("password bit without a name") << QByteArray("{\"feature\":\"40\"}") << 1;
        QTest::newRow("no JSON") << QByteArray("hello") << 1;
    }
    void connectByAddress()
    {
        QFETCH(QByteArray, serverInfo);
        QFETCH(int, result);
        auto box = commandBox(kBoxAddress, serverInfo);
        // Eight digits are neither a six-digit nor an eight-letter code, so the request goes by
        // its IP; the bytes received below show that no code was checked.
        m_client->send("{\"connectDevice\":\"N\",\"IP\":\"127.0.0.2\",\"pincode\":\"12345678\"}\n");
        QCOMPARE(m_client->waitForReply("replyConnectDevice", kWaitMs), resultLine("replyConnectDevice", result));
        QCOMPARE(box->commandChannel().allReceived(), QByteArray("getServerInfo\r\n1\r\n\r\n"));
    }

    // A discovered receiver whose flags ask for a password is answered 2 without a connection.
    void listedPasswordBox()
    {
        // The box itself reports feature 0 and the list says 40, so a 2 can come only from the
        // list.
        auto box = commandBox(QHostAddress(QStringLiteral("127.0.0.3")), "{\"name\":\"Box\",\"feature\":\"0\"}");
        DevicesManager::instance()->updateDeviceList(
            { receiver_device { QStringLiteral("Hall"), QStringLiteral("127.0.0.3"), QStringLiteral("m"), QStringLiteral("40") } });
        m_client->send("{\"connectDevice\":\"N\",\"IP\":\"127.0.0.3\"}\n");
        QCOMPARE(m_client->waitForReply("replyConnectDevice", kWaitMs), resultLine("replyConnectDevice", 2));
        QCOMPARE(box->commandChannel().connections().size(), 0);
        m_client->send("{\"getDeviceList\":\"N\"}\n");
        QCOMPARE(m_client->waitForReply("replyGetDeviceList", kWaitMs),
            QByteArray("{    \"data\": [        {            \"ip\": \"127.0.0.3\",            \"name\": \"Hall\"        }    ],"
                       "    \"length\": 1,    \"replyGetDeviceList\": \"N\"}\n"));
        DevicesManager::instance()->clearUselessDevices();
        DevicesManager::instance()->clearUselessDevices();
    }

    void connectByCodes()
    {
        LogCapture log;
        auto box = commandBox(kBoxAddress, "{\"name\":\"\\\"Hall\\\" 2\",\"feature\":\"0\"}");
        const QString letters = ipToLetterCode(QStringLiteral("127.0.0.2")).toLower();
        box->commandChannel().setAcceptedSecrets({ letters });
        m_client->send("{\"connectDevice\":\"N\",\"pincode\":\"" + letters.toLatin1() + "\"}\n");
        // A request by code is answered with address and name, which its sender could not know;
        // one by address gets the bare result.
        QCOMPARE(m_client->waitForReply("replyConnectDevice", kWaitMs),
            QByteArray("{    \"IP\": \"127.0.0.2\",    \"name\": \"Hall 2\",    \"replyConnectDevice\": \"N\",    \"result\": 1}\n"));
        QCOMPARE(box->commandChannel().allReceived(),
            "CHECKPASSWORD\r\n" + letters.toLatin1() + "\r\n\r\ngetServerInfo\r\n1\r\n\r\n");

        // A typed address after a code: its answer carries neither the code's address nor its name.
        m_client->send("{\"connectDevice\":\"N\",\"IP\":\"127.0.0.2\"}\n");
        QCOMPARE(m_client->waitForReply("replyConnectDevice", kWaitMs), resultLine("replyConnectDevice", 1));

        // Six digits: the candidates come from this PC's addresses, each network's own and its .1.
        auto second = commandBox(QHostAddress(QStringLiteral("127.1.0.2")), "{\"name\":\"Right\",\"feature\":\"0\"}");
        const QString digits = QString::number(PinCodeConstants::kDigitCodeComplement - 2); // x.x.0.2
        // The first box accepts only the letter code, so it refuses these digits and the search
        // goes on to the next candidate.
        second->commandChannel().setAcceptedSecrets({ digits });
        ApiController::instance()->connectDeviceHelper()->setNetworkAdapters(
            std::make_shared<corvane::platform::FakeNetworkAdapters>(
                QList<corvane::platform::NetworkAdapter> { wired("127.0.5.20"), wired("127.1.2.3") }));
        m_client->send("{\"connectDevice\":\"N\",\"pincode\":\"" + digits.toLatin1() + "\"}\n");
        QCOMPARE(m_client->waitForReply("replyConnectDevice", kWaitMs),
            QByteArray("{    \"IP\": \"127.1.0.2\",    \"name\": \"Right\",    \"replyConnectDevice\": \"N\",    \"result\": 1}\n"));
        QStringList tried;
        for (const QString &line : log.lines()) {
            // section() counts from the end here: field -1 is what follows the last quote, field
            // -2 the address between the last two quotes.
            if (line.contains(QLatin1String("slipce ip is::")))
                tried << line.section(QLatin1Char('"'), -2, -2);
        }
        QCOMPARE(tried, (QStringList { "127.0.0.2", "127.0.5.1", "127.1.0.2" }));
        QCOMPARE(box->commandChannel().allReceived().count("CHECKPASSWORD\r\n" + digits.toLatin1()), 1);

        // Neither code nor address.
        m_client->send("{\"connectDevice\":\"N\",\"pincode\":\"1234567\"}\n");
        QCOMPARE(m_client->waitForReply("replyConnectDevice", kWaitMs),
            QByteArray("{    \"IP\": \"0.0.0.0\",    \"name\": \"\",    \"replyConnectDevice\": \"N\",    \"result\": 0}\n"));
    }

    void checkPassword()
    {
        auto box = commandBox(kBoxAddress, "{\"name\":\"Box\",\"feature\":\"40\"}");
        box->commandChannel().setAcceptedSecrets({ QStringLiteral("1234") });
        m_client->send("{\"checkPassword\":\"N\",\"IP\":\"127.0.0.2\",\"password\":\"1234\"}\n");
        QCOMPARE(m_client->waitForReply("replyCheckPassword", kWaitMs), resultLine("replyCheckPassword", 1));
        m_client->send("{\"checkPassword\":\"N\",\"IP\":\"127.0.0.2\",\"password\":\"9999\"}\n");
        QCOMPARE(m_client->waitForReply("replyCheckPassword", kWaitMs), resultLine("replyCheckPassword", 0));
        QCOMPARE(box->commandChannel().allReceived(),
            QByteArray("CHECKPASSWORD\r\n1234\r\n\r\nCHECKPASSWORD\r\n9999\r\n\r\n"));

        // A password that would end the message early never reaches the receiver.
        m_client->send("{\"checkPassword\":\"N\",\"IP\":\"127.0.0.2\",\"password\":\"1\\r\\n\\r\\nsayByebye\"}\n");
        QCOMPARE(m_client->waitForReply("replyCheckPassword", kWaitMs), resultLine("replyCheckPassword", 0));
        // A message sent in error would need a moment to arrive, so the count of two, one for each
        // check above, is taken only after this wait.
        QTest::qWait(200);
        QCOMPARE(box->commandChannel().connections().size(), 2);

        // A second check while one runs is answered with 0 at once; the first then answers.
        box->commandChannel().setAnswerDelayMs(500);
        m_client->send("{\"checkPassword\":\"N\",\"IP\":\"127.0.0.2\",\"password\":\"1234\"}\n"
                       "{\"checkPassword\":\"N\",\"IP\":\"127.0.0.2\",\"password\":\"1234\"}\n");
        // Both replies have the same name, so only their order and result tell them apart: the
        // refusal overtakes the check that began first.
        QCOMPARE(m_client->waitForReply("replyCheckPassword", kWaitMs), resultLine("replyCheckPassword", 0));
        QCOMPARE(m_client->waitForReply("replyCheckPassword", kWaitMs), resultLine("replyCheckPassword", 1));
    }

    // The control session: accepted, then the state 200 ms later; stopped with a goodbye.
    void controlSession()
    {
        LogCapture log;
        ReceiverBox box(kBoxAddress);
        QVERIFY(box.messenger().listen());
        m_client->send("{\"startControlServer\":\"N\",\"IP\":\"127.0.0.2\"}\n");
        QCOMPARE(m_client->waitForReply("replyStartControlServer", kWaitMs), resultLine("replyStartControlServer", 1));
        // Until the receiver has sent its name, state is 0, the name is empty and the two other
        // values are -1.
        QCOMPARE(m_client->waitForReply("replyControlServerState", kWaitMs),
            QByteArray("{    \"fullScreenMode\": -1,    \"maxCastScreen\": -1,    \"replyControlServerState\": \"N\",    "
                       "\"serverName\": \"\",    \"state\": 0}\n"));
        // The state follows the acceptance about 200 ms later, as the program's own log times show
        // (the client may read both at once on a busy machine).
        const qint64 gapMs = logTime(log, "updateControlState", "state: 3")
                                  .msecsTo(logTime(log, "ApiMessageHandler::write", "replyControlServerState"));
        // 190 instead of 200 leaves 10 ms for timer and time stamp rounding.
        QVERIFY2(gapMs >= 190, qPrintable(QString::number(gapMs)));

        // The two names are sent back to back, and the next state reply must already hold the
        // second. A separate reply for the first name would fail the check.
        box.messenger().sendLine("{\"deviceName\":\"Hall\"}");
        box.messenger().sendLine("{\"deviceName\":\"Hall B\"}");
        QVERIFY(m_client->waitForReply("replyControlServerState", kWaitMs).contains("\"serverName\": \"Hall B\",    \"state\": 1}"));

        m_client->send("{\"controlServerRequestCast\":\"N\",\"type\":8}\n");
        // The receiver's answer makes sense only after the request has reached it, so the test
        // waits for the line before it sends the reply.
        QVERIFY(waitUntil([&] { return !box.messenger().linesContaining("requestCast").isEmpty(); }, kWaitMs));
        box.messenger().sendLine("{\"replyCastRequest\":1}");
        QCOMPARE(m_client->waitForReply("replyControlServerRequestCast", kWaitMs),
            resultLine("replyControlServerRequestCast", 1));

        m_client->send("{\"stopControlServer\":\"N\"}\n");
        QCOMPARE(m_client->waitForReply("replyStopControlServer", kWaitMs), resultLine("replyStopControlServer", 1));
        QVERIFY(waitUntil([&] { return !box.messenger().linesContaining("disconnect").isEmpty(); }, kWaitMs));
    }

    // stopRunning ends the program with exit code 0 and no reply.
    void stopRunningEndsTheProgram()
    {
        QProcess program;
        program.start(QStringLiteral(CORVANE_API_HARNESS), { QStringLiteral("8122") });
        // The program prints its line only after its server listens, so the first output means
        // that a client can connect. If the port is taken it exits with 1 and prints nothing.
        QVERIFY(program.waitForStarted(kWaitMs) && program.waitForReadyRead(kWaitMs));
        ApiClient client(8122);
        QVERIFY(client.isConnected());
        client.send("{\"stopRunning\":\"N\"}\n");
        QVERIFY(program.waitForFinished(kWaitMs));
        // A crash also ends the process, and its exit code would then say nothing, so the way it
        // ended is checked first.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(client.received(), QList<QByteArray>());
    }

private:
    std::unique_ptr<ApiServer> m_server;
    std::unique_ptr<ApiClient> m_client;
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    // The server and the client sockets need the application's event loop, so the application is
    // made before the test object and outlives it.
    QCoreApplication app(argc, argv);
    TestApiController test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_api_controller.moc"
