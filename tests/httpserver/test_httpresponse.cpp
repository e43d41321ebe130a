/*
 * Checks the exact bytes that a response puts on its socket. An in-memory buffer stands in for the
 * socket, so no server or event loop is needed and the whole output can be compared at the end.
 * The rows show how the framing follows from the writes: a single last part gives a
 * Content-Length, several parts give chunks, and with "Connection: close" the parts go out raw. A
 * device that fails partway is used to test the file streamer.
 */
#include "FileStreamer.h"
#include "HttpCookie.h"
#include "HttpRequest.h"
#include "HttpRequestHandler.h"
#include "HttpResponse.h"
#include "TestEnv.h"

#include <QBuffer>
#include <QtTest>

namespace {
// A file that fails after delivering its first bytes.
class FailingFile : public QIODevice {
public:
    // Reads succeed up to the offset goodBytes and fail from there on, while size() still reports
    // the full content. The device opens itself, so it can be read at once.
    FailingFile(const QByteArray &content, qint64 goodBytes)
        : m_content(content)
        , m_goodBytes(goodBytes)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_content.size(); }
    bool atEnd() const override { return m_position >= m_content.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // If goodBytes equals the content size, atEnd() is already true here, so a reader that
        // asks it first never sees the error.
        if (m_position >= m_goodBytes)
            return -1;
        // With goodBytes 70000 and 65536 bytes read, at most 4464 are handed out; the call after
        // that fails.
        const qint64 count = qMin(maxSize, m_goodBytes - m_position);
        memcpy(data, m_content.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_content;
    qint64 m_goodBytes;
    qint64 m_position = 0;
};
}

class TestHttpResponse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    // The parts are written in order, and the last in the list is marked as the last part. An
    // empty string after "abc" thus only closes the answer.
    void framing_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<bool>("connectionClose");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("nothing but the closing part")
            << QList<QByteArray> {} << false << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        QTest::newRow("one last part") << QList<QByteArray> { "abc" } << false
                                       << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc");
        QTest::newRow("part then closing part")
            << QList<QByteArray> { "abc", "" } << false
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
        QTest::newRow("same with Connection: close")
            << QList<QByteArray> { "abc", "" } << true
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nabc");
        // Chunk lengths are in hex: 65536 is 10000.
        QTest::newRow("large chunk") << QList<QByteArray> { QByteArray(65536, 'x'), "" } << false
                                     << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000\r\n"
                + QByteArray(65536, 'x') + "\r\n0\r\n\r\n";
    }
    void framing()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(bool, connectionClose);
        QFETCH(QByteArray, written);
        QBuffer socket;
        socket.open(QIODevice::WriteOnly);
        HttpResponse response(&socket);
        if (connectionClose)
            response.setHeader("Connection", "close");
        // Without parts there is no index to mark as the last, so one empty last part is written.
        if (parts.isEmpty()) {
            response.write(QByteArray(), true);
        } else {
            for (int i = 0; i < parts.size(); ++i)
                response.write(parts.at(i), i == parts.size() - 1);
        }
        QVERIFY(response.hasSentLastPart());
        QCOMPARE(socket.data(), written);
    }

    // Headers and cookies are expected sorted by name, whatever the order of the calls: "alpha"
    // comes before "zeta" although it was set later. The second Content-Type replaces the first,
    // and the cookie without a name is dropped.
    void headersInByteOrderThenCookies()
    {
        QBuffer socket;
        socket.open(QIODevice::WriteOnly);
        HttpResponse response(&socket);
        // A value set by the caller must survive: the answer goes out in one part and still gets
        // its Content-Length beside it.
        response.setHeader("Transfer-Encoding", "gzip");
        response.setHeader("Cache-Control", "max-age=1");
        response.setHeader("Content-Type", "text/css");
        response.setHeader("Content-Type", "text/plain");
        response.setHeader("X-Count", 42);
        response.setCookie(HttpCookie("zeta", "1", 0));
        response.setCookie(HttpCookie("alpha", "2", 60, "/"));
        response.setCookie(HttpCookie(QByteArray(), "ignored", 0));
        QCOMPARE(response.getCookies().size(), 2);
        response.setStatus(404, "not found");
        response.write("x", true);
        QCOMPARE(socket.data(),
            QByteArray("HTTP/1.1 404 not found\r\nCache-Control: max-age=1\r\nContent-Length: 1\r\n"
                       "Content-Type: text/plain\r\nTransfer-Encoding: gzip\r\nX-Count: 42\r\n"
                       "Set-Cookie: alpha=2; Max-Age=60; Path=/; Version=1\r\nSet-Cookie: zeta=1; Version=1\r\n\r\nx"));
    }

    void baseHandlerAnswersNotImplemented()
    {
        QBuffer socket;
        socket.open(QIODevice::WriteOnly);
        HttpResponse response(&socket);
        HttpRequest request;
        HttpRequestHandler handler;
        handler.service(request, response);
        QCOMPARE(socket.data(), QByteArray("HTTP/1.1 501 not implemented\r\nContent-Length: 19\r\n\r\n501 not implemented"));
    }

    // The buffer is never opened. The write must then have no effect, and the response must report
    // that it is not connected.
    void closedSocketSwallowsOutput()
    {
        QBuffer socket;
        HttpResponse response(&socket);
        response.write("abc", true);
        QVERIFY(!response.isConnected());
        QVERIFY(socket.data().isEmpty());
    }

    // The file has 150000 bytes in each row; goodBytes says how many can be read before the error.
    void fileStreamerReportsOnlyCompleteReads_data()
    {
        QTest::addColumn<int>("goodBytes");
        QTest::addColumn<bool>("complete");
        QTest::newRow("whole file") << 150000 << true;
        QTest::newRow("fails in the second piece") << 70000 << false;
        QTest::newRow("fails at once") << 0 << false;
    }
    void fileStreamerReportsOnlyCompleteReads()
    {
        QFETCH(int, goodBytes);
        QFETCH(bool, complete);
        const QByteArray content(150000, 'f');
        FailingFile file(content, goodBytes);
        QBuffer socket;
        socket.open(QIODevice::WriteOnly);
        HttpResponse response(&socket);
        QByteArray copy;
        QCOMPARE(FileStreamer::send(file, response, &copy), complete);
        // The copy holds what was read before the failure, for example 70000 bytes next to a
        // result of false. A caller has to check the result before it uses the copy.
        QCOMPARE(copy, content.left(goodBytes));
    }
};

QTEST_GUILESS_MAIN(TestHttpResponse)
#include "test_httpresponse.moc"
