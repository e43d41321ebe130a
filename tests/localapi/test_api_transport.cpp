#include "LogCapture.h"
#include "PlovexTCPServer.h"
#include "TestEnv.h"
#include "tcpConnectionHandler.h"
#include "tcpconnectionhandlerpool.h"
#include "tcprequesthandler.h"

#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

constexpr int kPort = 8121;

// Records what the transport hands over, from any connection thread.
class RecordingHandler : public tcprequesthandler {
public:
    void handle(QTcpSocket *socket, QByteArray chunk) override
    {
        QMutexLocker lock(&m_mutex);
        m_chunks.append(chunk);
        m_sockets.insert(socket);
    }
    void reset(QTcpSocket *) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_resets;
    }
    void handleDisConnect(QTcpSocket *) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_disconnects;
    }
    QList<QByteArray> chunks()
    {
        QMutexLocker lock(&m_mutex);
        return m_chunks;
    }
    int resets()
    {
        QMutexLocker lock(&m_mutex);
        return m_resets;
    }
    int disconnects()
    {
        QMutexLocker lock(&m_mutex);
        return m_disconnects;
    }
    int socketCount()
    {
        QMutexLocker lock(&m_mutex);
        return m_sockets.size();
    }

private:
    QMutex m_mutex;
    QList<QByteArray> m_chunks;
    QSet<QTcpSocket *> m_sockets;
    int m_resets = 0;
    int m_disconnects = 0;
};

std::unique_ptr<QTcpSocket> connectClient()
{
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost(QHostAddress::LocalHost, kPort);
    return client->waitForConnected(kWaitMs) ? std::move(client) : nullptr;
}

} // namespace

class TestApiTransport : public QObject {
    Q_OBJECT
private slots:
    // Each client gets a thread of its own; chunks are handed over as they arrive, half a
    // message included; a client that goes is told once and its handler is reclaimed.
    void connectionsAndChunks()
    {
        RecordingHandler handler;
        PlovexTCPServer server(&handler);
        server.listen(kPort);
        QVERIFY(server.isListening());
        QCOMPARE(handler.port(), kPort);
        auto first = connectClient();
        auto second = connectClient();
        QVERIFY(first && second);
        QVERIFY(waitUntil([&] { return handler.resets() == 2; }, kWaitMs));
        QCOMPARE(server.handlerCount(), 2);

        first->write("{\"getCli");
        first->flush();
        QVERIFY(waitUntil([&] { return handler.chunks().size() == 1; }, kWaitMs));
        second->write("entName\":\"N\"}\n");
        second->flush();
        QVERIFY(waitUntil([&] { return handler.chunks().size() == 2; }, kWaitMs));
        QCOMPARE(handler.chunks(), (QList<QByteArray> { "{\"getCli", "entName\":\"N\"}\n" }));
        QCOMPARE(handler.socketCount(), 2);

        first->disconnectFromHost();
        QVERIFY(waitUntil([&] { return handler.disconnects() == 1 && server.handlerCount() == 1; }, kWaitMs));
        QTest::qWait(300);
        QCOMPARE(handler.disconnects(), 1);

        // Closing the server while a client is still there tells the handler before the socket goes.
        server.close();
        QCOMPARE(handler.disconnects(), 2);
        QCOMPARE(server.handlerCount(), 0);
    }

    // It listens on the loopback address only, and says when it cannot bind.
    void listening()
    {
        LogCapture log;
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, kPort));
        RecordingHandler handler;
        PlovexTCPServer server(&handler);
        server.listen(kPort);
        QVERIFY(!server.isListening());
        QCOMPARE(log.count(QStringLiteral("HttpListener: Cannot bind on port 8121: ")), 1);
        holder.close();
        server.listen(kPort);
        QVERIFY(server.isListening());
        QCOMPARE(server.serverAddress(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(log.count(QStringLiteral("HttpListener: Listening on port 8121")), 1);
    }

    void localPeers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("local");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.0.0.2") << "127.0.0.2" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("mapped loopback") << "::ffff:127.0.0.1" << true;
        QTest::newRow("LAN") << "192.168.1.20" << false;
        QTest::newRow("mapped LAN") << "::ffff:192.168.1.20" << false;
        QTest::newRow("IPv6") << "fe80::1" << false;
    }
    void localPeers()
    {
        QFETCH(QString, address);
        QFETCH(bool, local);
        QCOMPARE(tcpConnectionHandler::isLocalPeer(QHostAddress(address)), local);
    }

    // Forced cleanup takes the oldest handler, one per call; deleteHandler the oldest with the address.
    void removingHandlers()
    {
        RecordingHandler handler;
        PlovexTCPServer server(&handler);
        server.listen(kPort);
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < 3; ++i)
            clients.push_back(connectClient());
        QVERIFY(waitUntil([&] { return handler.resets() == 3; }, kWaitMs));
        server.cleanup();
        QCOMPARE(server.handlerCount(), 2);
        server.deleteHandler(QStringLiteral("127.0.0.1"));
        QCOMPARE(server.handlerCount(), 1);
        server.cleanup();
        QCOMPARE(server.handlerCount(), 0);
        server.cleanup();
        QCOMPARE(server.handlerCount(), 0);
    }

    // No more than the cap of connections are served at once; further ones are closed, and a
    // place is free again once a client has gone.
    void connectionCap()
    {
        LogCapture log;
        RecordingHandler handler;
        PlovexTCPServer server(&handler);
        server.listen(kPort);
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < tcpconnectionhandlerpool::kMaxHandlers; ++i)
            clients.push_back(connectClient());
        QVERIFY(waitUntil([&] { return handler.resets() == tcpconnectionhandlerpool::kMaxHandlers; }, kWaitMs));
        auto refused = connectClient();
        QVERIFY(refused);
        // The server runs in this thread: the event loop must turn for it to accept and close.
        QVERIFY(waitUntil([&] { return refused->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
        QCOMPARE(log.count(QStringLiteral("too many connections")), 1);

        clients.front()->disconnectFromHost();
        QVERIFY(waitUntil([&] { return server.handlerCount() == tcpconnectionhandlerpool::kMaxHandlers - 1; }, kWaitMs));
        auto later = connectClient();
        QVERIFY(later);
        QVERIFY(waitUntil([&] { return handler.resets() == tcpconnectionhandlerpool::kMaxHandlers + 1; }, kWaitMs));
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestApiTransport test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_api_transport.moc"
