#include "AcceptingBox.h"
#include "ApiClient.h"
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
