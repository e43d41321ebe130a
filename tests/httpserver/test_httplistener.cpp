/*
 * Runs a real listener in the test process, sends it raw requests over loopback and compares the
 * bytes that come back. Nearly all tests begin with startServer, which writes the listener's
 * settings and builds a server with a scripted handler; cleanup takes it down again, so the next
 * test can bind the same port. Besides the framing of answers, the tests cover timeouts, the limit
 * on connections, clients that stop reading, and shutdown. Expected messages are announced before
 * the step that causes them, since QtTest fails a test whose announced message does not come.
 */
#include "HttpConnectionHandler.h"
#include "HttpConnectionHandlerPool.h"
#include "HttpListener.h"
#include "RawHttpClient.h"
#include "ScriptedRequestHandler.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {
const QByteArray kLengthAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc";
// "3" is the chunk's length in hex; the chunk of length 0 with its empty line ends the body.
const QByteArray kChunkedAnswer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n";
const QByteArray kEmptyAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
const QByteArray kCloseLengthAnswer = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 3\r\n\r\nabc";
// Neither this answer nor the next has a length header: the close of the connection ends the body.
const QByteArray kTooLarge = "HTTP/1.1 413 entity too large\r\nConnection: close\r\n\r\n413 Entity too large\r\n";
const QByteArray kTooMany = "HTTP/1.1 503 too many connections\r\nConnection: close\r\n\r\nToo many connections\r\n";
const QByteArray kGetLength = "GET /length HTTP/1.1\r\n\r\n";
}

// Owns the server of the running test. QtTest calls initTestCase once, but cleanup after each test
// function and each data row, so every row gets a server of its own.
class TestHttpListener : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<ScriptedRequestHandler> m_handler;
    std::unique_ptr<HttpListener> m_listener;

    // The handler and the settings must exist before the listener, which gets plain pointers to
    // both and does not own them.
    void startServer(const QVariantMap &listenerSettings = QVariantMap())
    {
        m_settings.reset(new QSettings(m_folder.filePath(QStringLiteral("webserver.ini")), QSettings::IniFormat));
        // The ini file lives as long as the test object, so values of an earlier test would
        // otherwise still be in force.
        m_settings->clear();
        // The group is left open on purpose of the listener: keys looked up through this object
        // resolve below "listener".
        m_settings->beginGroup(QStringLiteral("listener"));
        for (auto it = listenerSettings.cbegin(); it != listenerSettings.cend(); ++it)
            m_settings->setValue(it.key(), it.value());
        m_handler.reset(new ScriptedRequestHandler);
        m_listener.reset(new HttpListener(m_settings.get(), m_handler.get()));
    }

private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    void cleanup()
    {
        // The listener goes first, as it holds pointers to the two objects released after it.
        m_listener.reset();
        m_handler.reset();
        m_settings.reset();
    }

    // The closed column tells whether the server has to end the connection after the answer. Rows
    // with false go on to send a second request on the same connection.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("one last part: Content-Length") << kGetLength << kLengthAnswer << false;
        QTest::newRow("several parts: chunked") << QByteArray("GET /chunked HTTP/1.1\r\n\r\n") << kChunkedAnswer
                                                << false;
        QTest::newRow("nothing written: empty body") << QByteArray("GET /silent HTTP/1.1\r\n\r\n") << kEmptyAnswer
                                                     << false;
        QTest::newRow("base handler")
            << QByteArray("GET /other HTTP/1.1\r\n\r\n")
            << QByteArray("HTTP/1.1 501 not implemented\r\nContent-Length: 19\r\n\r\n501 not implemented") << false;
        QTest::newRow("Connection: close") << QByteArray("GET /length HTTP/1.1\r\nConnection: close\r\n\r\n")
                                           << kCloseLengthAnswer << true;
        // The value is matched whatever its case. As the close ends the body, the part goes out
        // without chunk lengths.
        QTest::newRow("close in other case, raw body")
            << QByteArray("GET /chunked HTTP/1.1\r\nConnection: Close\r\n\r\n")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nabc") << true;
        QTest::newRow("HTTP/1.0") << QByteArray("GET /length HTTP/1.0\r\n\r\n") << kCloseLengthAnswer << true;
        QTest::newRow("HTTP/1.0 asking to keep alive")
            << QByteArray("GET /length HTTP/1.0\r\nConnection: keep-alive\r\n\r\n") << kCloseLengthAnswer << true;
        // Here the name is in lower case, and the connection is expected to stay open.
        QTest::newRow("header name in lower case is not a close")
            << QByteArray("GET /length HTTP/1.1\r\nconnection: close\r\n\r\n") << kLengthAnswer << false;
        QTest::newRow("Content-Length body")
            << QByteArray("POST /echo HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello") << false;
        // The handler gets an empty body, hence the first answer. The chunk lines that follow must
        // not be taken for a new request; they bring the 413 answer and the close.
        QTest::newRow("chunked upload is never read as requests")
            << QByteArray("POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n")
            << kEmptyAnswer + kTooLarge << true;
        // With no HTTP version the line has two parts instead of three, and is refused with the
        // same 413 answer.
        QTest::newRow("request line of two parts") << QByteArray("GET /length\r\n\r\n") << kTooLarge << true;
        // No byte of the body is sent, so the refusal has to come from the declared length alone.
        QTest::newRow("declared body too large, refused before the body")
            << QByteArray("POST /echo HTTP/1.1\r\nContent-Length: 16000\r\n\r\n") << kTooLarge << true;
        QTest::newRow("request line too long") << QByteArray("GET /" + QByteArray(17000, 'a') + " HTTP/1.1\r\n\r\n")
                                               << kTooLarge << true;
    }
    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(bool, closed);
        startServer();
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        // The wait ends at the expected number of bytes or at the close, so a shorter answer on an
        // open connection costs the whole timeout before it fails.
        QCOMPARE(client.exchange(request, answer.size()), answer);
        if (closed) {
            QVERIFY(client.waitForClosed());
            QCOMPARE(client.received(), answer);
        } else {
            // Still open, and nothing came after the answer.
            QCOMPARE(client.exchange(kGetLength, kLengthAnswer.size()), kLengthAnswer);
            QCOMPARE(client.received(), answer + kLengthAnswer);
        }
    }

    // The handler throws after one part that was not marked as the last. The client must still get
    // the closing chunk, which makes the bytes equal to those of "/chunked", and the connection
    // must then serve another request.
    void exceptionInHandlerFinishesTheAnswer()
    {
        startServer();
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("An uncatched exception occured in the request handler"));
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        QCOMPARE(client.exchange("GET /throw HTTP/1.1\r\n\r\n", kChunkedAnswer.size()), kChunkedAnswer);
        QCOMPARE(client.exchange(kGetLength, kLengthAnswer.size()), kLengthAnswer);
    }

    // Five requests go out in one write, but only four answers are expected: the fourth request
    // asks for the close, so the fifth must be dropped unanswered.
    void pipelinedRequestsAnsweredInOrder()
    {
        startServer();
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        const QByteArray expected = kLengthAnswer + kChunkedAnswer + kEmptyAnswer + kCloseLengthAnswer;
        client.send("GET /length HTTP/1.1\r\n\r\nGET /chunked HTTP/1.1\r\n\r\nGET /silent HTTP/1.1\r\n\r\n"
                    "GET /length HTTP/1.1\r\nConnection: close\r\n\r\nGET /length HTTP/1.1\r\n\r\n");
        QVERIFY(client.waitForClosed());
        QCOMPARE(client.received(), expected);
    }

    // The request has 56 bytes and goes out in eight pieces of 7. The first is "POST /e", which
    // cuts through the path; the last holds the blank line together with the body.
    void requestInSmallPieces()
    {
        startServer();
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        const QByteArray request = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello";
        for (int i = 0; i < request.size(); i += 7) {
            client.send(request.mid(i, 7));
            // Spins the event loop between the pieces, so that they are sent apart instead of
            // being gathered into one write.
            QTest::qWait(2);
        }
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
        QVERIFY(client.waitForBytes(answer.size()));
        QCOMPARE(client.received(), answer);
    }

    // Four body bytes at 150 ms intervals take about 600 ms, longer than the read timeout of 400
    // ms. The request can only succeed if arriving body data starts the timeout anew.
    void bodyDataKeepsSlowRequestAlive()
    {
        startServer({ { "readTimeout", 400 } });
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        client.send("POST /echo HTTP/1.1\r\nContent-Length: 4\r\n\r\n");
        for (char c : QByteArray("abcd")) {
            QTest::qWait(150);
            QVERIFY(!client.isClosed());
            client.send(QByteArray(1, c));
        }
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabcd";
        QVERIFY(client.waitForBytes(answer.size()));
        QCOMPARE(client.received(), answer);
    }

    // The client sends the first column and then falls silent. The second column is all it may
    // have received by the time of the close, so a timeout must not produce an error answer.
    void readTimeoutDropsWithoutAnswer_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("answered");
        QTest::newRow("nothing sent") << QByteArray() << QByteArray();
        QTest::newRow("request line only") << QByteArray("GET /length HTTP/1.1\r\n") << QByteArray();
        QTest::newRow("body incomplete") << QByteArray("POST /echo HTTP/1.1\r\nContent-Length: 9\r\n\r\nab")
                                         << QByteArray();
        QTest::newRow("idle after an answer") << kGetLength << kLengthAnswer;
    }
    void readTimeoutDropsWithoutAnswer()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, answered);
        startServer({ { "readTimeout", 300 } });
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        QElapsedTimer waited;
        waited.start();
        client.send(sent);
        QVERIFY(client.waitForClosed());
        // The clock starts once the client is connected, perhaps a little after the server's own
        // timer, so the bound is 50 ms below the timeout.
        QVERIFY2(waited.elapsed() >= 250, QByteArray::number(waited.elapsed()).constData());
        QCOMPARE(client.received(), answered);
    }

    // No timeout is set, so this checks the default one.
    void idleConnectionDroppedAfterTenSeconds()
    {
        startServer();
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        QElapsedTimer waited;
        waited.start();
        // The wait must be longer than the ten seconds under test; the usual limit of 5000 ms
        // would give up too early.
        QVERIFY(client.waitForClosed(15000));
        QVERIFY2(waited.elapsed() >= 9500, QByteArray::number(waited.elapsed()).constData());
        QVERIFY(client.received().isEmpty());
    }

    // No limit is set, so the default of 100 handlers applies.
    void hundredConnectionsThenBusy()
    {
        startServer();
        std::vector<std::unique_ptr<RawHttpClient>> clients;
        for (int i = 0; i < 100; ++i) {
            clients.emplace_back(new RawHttpClient);
            QVERIFY(clients.back()->connectToServer());
        }
        // A client counts as connected once the system has completed the handshake, which can be
        // before the server accepts. The number of handlers therefore has to be polled.
        QVERIFY(waitUntil([this] { return m_listener->pool()->handlerCount() == 100; }));

        RawHttpClient refused;
        QVERIFY(refused.connectToServer());
        QVERIFY(refused.waitForClosed());
        QCOMPARE(refused.received(), kTooMany);

        // Every open connection is still served, and a freed handler takes the next one.
        QCOMPARE(clients.front()->exchange(kGetLength, kLengthAnswer.size()), kLengthAnswer);
        clients.back()->socket().disconnectFromHost();
        QVERIFY(clients.back()->waitForClosed());
        // The handler may not be free at once. An attempt that meets the 503 answer fails the
        // comparison, and the next poll tries again with a new client.
        QVERIFY(waitUntil([&] {
            RawHttpClient attempt;
            return attempt.connectToServer() && attempt.exchange(kGetLength, kLengthAnswer.size()) == kLengthAnswer;
        }));
        // Still 100: the new connection was served without adding a handler.
        QCOMPARE(m_listener->pool()->handlerCount(), 100);
    }

    void idleHandlersTrimmedToMinimum()
    {
        // All five clients stay connected inside the block, so no handler can be used twice.
        // Leaving the block destroys them and makes their handlers idle.
        startServer({ { "cleanupInterval", 100 }, { "minThreads", 1 } });
        {
            std::vector<std::unique_ptr<RawHttpClient>> clients;
            for (int i = 0; i < 5; ++i) {
                clients.emplace_back(new RawHttpClient);
                QVERIFY(clients.back()->connectToServer());
                QCOMPARE(clients.back()->exchange(kGetLength, kLengthAnswer.size()), kLengthAnswer);
            }
            QCOMPARE(m_listener->pool()->handlerCount(), 5);
        }
        QVERIFY(waitUntil([this] { return m_listener->pool()->handlerCount() == 1; }));
        // Gives the cleanup time to run on, as it must not remove the last handler.
        QTest::qWait(300);
        QCOMPARE(m_listener->pool()->handlerCount(), 1);
    }

    // The host is from a range reserved for documentation, so binding to it fails. The message is
    // announced before startServer because building the listener already tries to bind.
    void bindFailureLeavesServerDeaf()
    {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^HttpListener: Cannot bind on port 8888: "));
        startServer({ { "host", "192.0.2.1" } });
        QVERIFY(!m_listener->isListening());
    }

    // Settings that name a key and a certificate must not stop the server: it warns and goes on
    // with plain HTTP.
    void sslKeysGiveWarningAndPlainHttp()
    {
        QTest::ignoreMessage(QtWarningMsg, "HttpConnectionHandlerPool: SSL is not supported");
        startServer({ { "sslKeyFile", "key.pem" }, { "sslCertFile", "cert.pem" } });
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        QCOMPARE(client.exchange(kGetLength, kLengthAnswer.size()), kLengthAnswer);
    }

    // With a single handler allowed, the second client can be served only after the first has lost
    // its connection.
    void clientThatStopsReadingFreesItsHandler()
    {
        startServer({ { "readTimeout", 500 }, { "maxThreads", 1 } });
        QTest::ignoreMessage(
            QtWarningMsg, "HttpResponse: client does not take the answer, dropping the connection");
        QTcpSocket stuck;
        // Once 16 bytes lie unread, Qt stops taking data from the system. The system's buffers
        // then fill up and the 8 MiB answer gets stuck on the server's side.
        stuck.setReadBufferSize(16);
        stuck.connectToHost(QStringLiteral("127.0.0.1"), 8888);
        QVERIFY(waitUntil([&] { return stuck.state() == QAbstractSocket::ConnectedState; }));
        stuck.write("GET /big HTTP/1.1\r\n\r\n");
        // The counter is atomic because it is read here while a handler may be raising it.
        QVERIFY(waitUntil([this] { return m_handler->bigAnswersEnded.loadAcquire() == 1; }));

        RawHttpClient next;
        QVERIFY(next.connectToServer());
        QCOMPARE(next.exchange(kGetLength, kLengthAnswer.size()), kLengthAnswer);
    }

    void stuckClientDoesNotBlockShutdown()
    {
        // The long timeout makes sure that it cannot be what frees the handler: a shutdown that
        // waited for it would take far more than the 3 seconds allowed below.
        startServer({ { "readTimeout", 60000 } });
        QTcpSocket stuck;
        stuck.setReadBufferSize(16);
        stuck.connectToHost(QStringLiteral("127.0.0.1"), 8888);
        QVERIFY(waitUntil([&] { return stuck.state() == QAbstractSocket::ConnectedState; }));
        stuck.write("GET /big HTTP/1.1\r\n\r\n");
        // The first bytes show that the answer is under way; the wait after it lets the buffers
        // fill, so the shutdown meets a blocked write.
        QVERIFY(waitUntil([&] { return stuck.bytesAvailable() > 0; }));
        QTest::qWait(200);
        QElapsedTimer shutdown;
        shutdown.start();
        m_listener.reset();
        QVERIFY2(shutdown.elapsed() < 3000, QByteArray::number(shutdown.elapsed()).constData());
    }

    // Drives one handler without a listener or pool. The handler is marked busy beforehand, and
    // must drop that mark although no connection came about, or it would stay taken for good.
    void descriptorThatCannotBeAdoptedFreesTheHandler()
    {
        const tSocketDescriptor descriptor = -1;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("cannot initialize socket"));
        // A queued call stores a copy of its argument, for which Qt must know the type under the
        // name used in Q_ARG.
        qRegisterMetaType<tSocketDescriptor>("tSocketDescriptor");
        HttpConnectionHandler handler(nullptr, nullptr);
        handler.setBusy();
        QVERIFY(QMetaObject::invokeMethod(&handler, "handleConnection", Qt::QueuedConnection,
            Q_ARG(tSocketDescriptor, descriptor)));
        QVERIFY(waitUntil([&] { return !handler.isBusy(); }));
    }
};

QTEST_GUILESS_MAIN(TestHttpListener)
#include "test_httplistener.moc"
