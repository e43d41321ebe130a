#include "AcceptingBox.h"
#include "ApiClient.h"
#include "ApiController.h"
#include "ApiServer.h"
#include "BoxKeepAlive.h"
#include "BoxMirrorData.h"
#include "BoxStateChannel.h"
#include "LogCapture.h"
#include "MirrorPacketHeader.h"
#include "ReceiverBox.h"
#include "TestEnv.h"

#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

constexpr quint16 kApiPort = 8121;
const QByteArray kStart = "{\"startShareScreen\":\"N\",\"IP\":\"127.0.0.2\"}\n";

QByteArray startResult(int result)
{
    return "{    \"replyStartShareScreen\": \"N\",    \"result\": " + QByteArray::number(result) + "}\n";
}

int setupCount(BoxControlSession *control)
{
    int count = 0;
    for (const BoxControlSession::Request &request : control->requests())
        count += request.method == "SETUP" ? 1 : 0;
    return count;
}

} // namespace

// Mirroring this PC's screen to the box through the local control API.
class TestApiMirroring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_server = std::make_unique<ApiServer>(kApiPort);
        QVERIFY(m_server->isListening());
    }

    void cleanupTestCase() { m_server.reset(); }

    void init()
    {
        m_box = std::make_unique<ReceiverBox>(QHostAddress(QStringLiteral("127.0.0.2")));
        scriptAcceptingBox(*m_box);
        m_box->mirrorData();
        m_box->stateChannel();
        QVERIFY(m_box->keepAlive().listen());
        m_client = std::make_unique<ApiClient>(kApiPort);
        QVERIFY(m_client->isConnected());
    }

    void cleanup()
    {
        m_client->send("{\"disconnectDevice\":\"N\"}\n");
        m_client->waitForReply("replyDisconnectDevice", kWaitMs);
        m_client.reset();
        m_box.reset();
    }

    // The cast reaches the box and answers 1 once; when the box drops the control connection
    // and then refuses new ones, the run is restarted three times and then given up with 2.
    void castThenThreeRestarts()
    {
        LogCapture log;
        m_client->send(kStart);
        QCOMPARE(m_client->waitForReply("replyStartShareScreen", kWaitMs), startResult(1));
        QVERIFY(m_box->mirrorData()->waitForPackets(MirrorPacketHeader::kFrame, 2, kWaitMs));

        m_box->controlSession()->refuse();
        m_box->controlSession()->dropClient();
        QCOMPARE(m_client->waitForReply("replyStartShareScreen", kWaitMs), startResult(2));
        QCOMPARE(log.count(QStringLiteral("isReconnect is true,reset connect count")), 1);
        QCOMPARE(log.count(QStringLiteral("reconnect +++++++++++")), 2);
        QTest::qWait(1500);
        QCOMPARE(m_client->count("replyStartShareScreen"), 2);
    }

    // The receiver's user ends the mirroring: its stop word, then the broken stream, give 3.
    void stopWordDuringTheWait()
    {
        LogCapture log;
        m_client->send(kStart);
        QCOMPARE(m_client->waitForReply("replyStartShareScreen", kWaitMs), startResult(1));
        QVERIFY(m_box->stateChannel()->waitForClient(kWaitMs));
        m_box->stateChannel()->send("STOP_MIRROR");
        QVERIFY(log.waitFor(QStringLiteral("STOP_MIRROR"), kWaitMs));
        m_box->controlSession()->dropClient();
        QCOMPARE(m_client->waitForReply("replyStartShareScreen", kWaitMs), startResult(3));
        QCOMPARE(log.count(QStringLiteral(" is disconnected by user cutoff")), 1);
        QCOMPARE(log.count(QStringLiteral("isReconnect is true")), 0);
    }

    // After disconnectDevice the keep-alive and the state channel end: the box can no longer
    // start a cast to a client that has gone.
    void disconnectEndsTheSideChannels()
    {
        m_client->send(kStart);
        QCOMPARE(m_client->waitForReply("replyStartShareScreen", kWaitMs), startResult(1));
        QVERIFY(waitUntil([&] { return m_box->keepAlive().requests().size() >= 2; }, kWaitMs));
        m_client->send("{\"disconnectDevice\":\"N\"}\n");
        QVERIFY(!m_client->waitForReply("replyDisconnectDevice", kWaitMs).isEmpty());
        QTest::qWait(300);
        const int requests = m_box->keepAlive().requests().size();
        m_box->keepAlive().queueCommand(768);
        QTest::qWait(1500);
        QCOMPARE(m_box->keepAlive().requests().size(), requests);
    }

    // A stop or a disconnect that comes while a restart waits cancels it: the wait before the
    // run that replaces a running one, and the wait for the stop word after a broken stream.
    void stopWhileARestartWaits_data()
    {
        QTest::addColumn<bool>("brokenStream");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("reply");
        const QByteArray stop = "{\"stopShareScreen\":\"N\"}\n";
        const QByteArray disconnect = "{\"disconnectDevice\":\"N\"}\n";
        QTest::newRow("run replaced, then stop") << false << stop << QByteArray("replyStopShareScreen");
        QTest::newRow("run replaced, then disconnect") << false << disconnect << QByteArray("replyDisconnectDevice");
        QTest::newRow("stream broken, then stop") << true << stop << QByteArray("replyStopShareScreen");
        QTest::newRow("stream broken, then disconnect") << true << disconnect << QByteArray("replyDisconnectDevice");
    }
    void stopWhileARestartWaits()
    {
        QFETCH(bool, brokenStream);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, reply);
        LogCapture log;
        m_client->send(kStart);
        QCOMPARE(m_client->waitForReply("replyStartShareScreen", kWaitMs), startResult(1));
        const int setups = setupCount(m_box->controlSession());
        const int starts = log.count(QStringLiteral("startRTSP start"));

        // The stream's wait runs this thread's events: the command goes out from inside it.
        QTimer sendInTheWait;
        if (brokenStream) {
            connect(&sendInTheWait, &QTimer::timeout, [&] {
                if (log.count(QStringLiteral("STATUS_ERROR_STREAM_H264")) == 0)
                    return;
                sendInTheWait.stop();
                m_client->send(command);
            });
            sendInTheWait.start(5);
            m_box->controlSession()->dropClient();
        } else {
            m_client->send(kStart + command);
        }
        QVERIFY(!m_client->waitForReply(reply, kWaitMs).isEmpty());
        QVERIFY(log.count(QStringLiteral("ApiController::stopMirror")) >= 1);

        // A restart would have come 1000 ms after the wait began.
        waitUntil(
            [&] {
                return setupCount(m_box->controlSession()) > setups
                    || log.count(QStringLiteral("startRTSP start")) > starts;
            },
            2500);
        QCOMPARE(setupCount(m_box->controlSession()), setups);
        QCOMPARE(log.count(QStringLiteral("startRTSP start")), starts);
        QCOMPARE(log.count(QStringLiteral("isReconnect is true")), 0);
        QCOMPARE(m_client->count("replyStartShareScreen"), 1);
        m_client->send("{\"getShareScreenState\":\"N\"}\n");
        const QByteArray state = m_client->waitForReply("replyShareScreenState", kWaitMs);
        QVERIFY2(state.contains("\"sharing\": false"), state.constData());
    }

    // No run ever starts towards an empty address: not for an empty "IP", and not for a start
    // command of the box's keep-alive that was still on its way when the client disconnected.
    void emptyTargetStartsNothing()
    {
        LogCapture log;
        m_client->send("{\"startShareScreen\":\"N\",\"IP\":\"\"}\n");
        QCOMPARE(m_client->waitForReply("replyStartShareScreen", kWaitMs), startResult(0));
        m_client->send("{\"disconnectDevice\":\"N\"}\n");
        QVERIFY(!m_client->waitForReply("replyDisconnectDevice", kWaitMs).isEmpty());
        ApiController::instance()->updateLayoutStatus(34);
        QCOMPARE(log.count(QStringLiteral("startRTSP start")), 0);
        QCOMPARE(log.count(QStringLiteral("ApiController::startMirror no receiver address, nothing started")), 1);
    }

private:
    std::unique_ptr<ApiServer> m_server;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<ReceiverBox> m_box;
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestApiMirroring test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_api_mirroring.moc"
