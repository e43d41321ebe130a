/*
 * Checks RaopRequest, which parses RTSP and HTTP requests incrementally, and the exact bytes that
 * RaopResponse builds. parseInPieces() cuts the input into pieces, carries an unfinished request
 * from one piece to the next and starts a new object after each complete one. The table-driven
 * tests repeat every input with several piece sizes, so neither the requests found nor the error
 * reported may depend on where the reads were cut.
 */
#include "RaopRequest.h"
#include "RaopResponse.h"
#include "TestEnv.h"

#include <QtTest>

#include <memory>

namespace {
// Requests completed before an error stay in the list. A request that is still unfinished when the
// bytes run out is not recorded and sets no error.
struct Parsed {
    QStringList requests; // "METHOD url cseq body"
    bool error = false;
    QString errorName;
};

// Feeds the bytes in pieces the way the connection server does: one request object at a
// time, going on with what it left.
Parsed parseInPieces(const QByteArray &bytes, int piece)
{
    Parsed parsed;
    // Lives outside the loop over the pieces, because a request may need many of them before it is
    // complete.
    std::unique_ptr<RaopRequest> request;
    for (int pos = 0; pos < bytes.size() && !parsed.error; pos += piece) {
        const QByteArray chunk = bytes.mid(pos, piece);
        const char *data = chunk.constData();
        size_t remaining = size_t(chunk.size());
        while (remaining > 0) {
            if (!request)
                request = std::make_unique<RaopRequest>();
            // addData() returns how many bytes it left unused. With 50 bytes given and 20 left,
            // data moves on by 30 and the next round hands the 20 to a new request. A call that
            // neither used bytes nor ended the request would make this loop run forever.
            const size_t rest = request->addData(data, remaining);
            if (request->hasError()) {
                parsed.error = true;
                parsed.errorName = QString::fromLatin1(request->errorName());
                // Leaves only the inner loop. The outer one ends because its condition tests
                // parsed.error.
                break;
            }
            if (request->isComplete()) {
                const char *cseq = request->header("cseq");
                // Passing all four texts to one arg() call fills the places in a single step, so a
                // percent sign in a URL or body is not taken for another place marker. A missing
                // CSeq is written as "-".
                parsed.requests << QStringLiteral("%1 %2 %3 %4")
                                       .arg(QString::fromStdString(request->method()),
                                            QString::fromStdString(request->url()),
                                            QString::fromLatin1(cseq ? cseq : "-"),
                                            QString::fromStdString(request->body()));
                // The object has served its one request. Bytes left in this piece, or the next
                // piece, start a new one.
                request.reset();
            }
            data += remaining - rest;
            remaining = rest;
        }
    }
    return parsed;
}
} // namespace

class TestRtspRequest : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
    void replyBytes();
};

void TestRtspRequest::parses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("requests");
    const QByteArray options = "OPTIONS * RTSP/1.0\r\nCSeq: 1\r\n\r\n";
    // Content-Length matches the 11 characters of "volume: -10". One more would swallow the first
    // letter of the TEARDOWN that follows in the joined row.
    const QByteArray setParameter
        = "SET_PARAMETER rtsp://127.0.0.1/1 RTSP/1.0\r\nCSeq: 2\r\nContent-Length: 11\r\n\r\nvolume: -10";
    const QByteArray teardown = "TEARDOWN rtsp://x RTSP/1.0\r\nCSeq: 3\r\nConnection: close\r\n\r\n";
    // Requests without a body end in a space, because the format puts one before the empty body.
    const QStringList all { QStringLiteral("OPTIONS * 1 "), QStringLiteral("SET_PARAMETER rtsp://127.0.0.1/1 2 volume: -10"),
                            QStringLiteral("TEARDOWN rtsp://x 3 ") };
    QTest::newRow("back to back") << options + setParameter + teardown << all;
    QTest::newRow("bare line feeds") << QByteArray("GET_PARAMETER / RTSP/1.0\nCSeq: 7\n\n")
                                     << QStringList { QStringLiteral("GET_PARAMETER / 7 ") };
    QTest::newRow("HTTP POST") << QByteArray("POST /auth-setup HTTP/1.1\r\nCSeq: 4\r\nContent-Length: 3\r\n\r\nabc")
                               << QStringList { QStringLiteral("POST /auth-setup 4 abc") };
    QTest::newRow("no CSeq still parses") << QByteArray("RECORD * RTSP/1.0\r\n\r\n")
                                          << QStringList { QStringLiteral("RECORD * - ") };
}

void TestRtspRequest::parses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, requests);
    // The whole input at once tests several requests in one call, and single bytes test a cut at
    // every position. Sizes 2 and 7 also split line ends and names in uneven places.
    for (int piece : { bytes.size(), 1, 2, 7, 1024 }) {
        const Parsed parsed = parseInPieces(bytes, piece);
        QVERIFY2(!parsed.error, qPrintable(parsed.errorName));
        QCOMPARE(parsed.requests, requests);
    }
}

void TestRtspRequest::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("errorName");
    QTest::newRow("lower-case method") << QByteArray("options * RTSP/1.0\r\n\r\n") << QStringLiteral("HPE_INVALID_METHOD");
    QTest::newRow("one word") << QByteArray("OPTIONS\r\n\r\n") << QStringLiteral("HPE_INVALID_METHOD");
    QTest::newRow("other protocol") << QByteArray("OPTIONS * SIP/2.0\r\n\r\n") << QStringLiteral("HPE_INVALID_VERSION");
    // No line end ever comes, so the parser has to give up on length alone. It must do so for
    // single bytes too, which means the length is counted across calls.
    QTest::newRow("endless request line") << QByteArray(5000, 'A') << QStringLiteral("HPE_HEADER_OVERFLOW");
    // The body is announced but never sent, so the refusal has to come as soon as the headers are
    // complete.
    QTest::newRow("body over the cap") << QByteArray("ANNOUNCE * RTSP/1.0\r\nContent-Length: 2000000\r\n\r\n")
                                       << QStringLiteral("HPE_CB_headers_complete");
    QTest::newRow("bad header") << QByteArray("OPTIONS * RTSP/1.0\r\nCSeq 1\r\n\r\n")
                                << QStringLiteral("HPE_INVALID_HEADER_TOKEN");
}

void TestRtspRequest::refuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errorName);
    for (int piece : { bytes.size(), 1 }) {
        const Parsed parsed = parseInPieces(bytes, piece);
        QVERIFY(parsed.error);
        QCOMPARE(parsed.errorName, errorName);
        // A refused request must not also be reported as a complete one.
        QVERIFY(parsed.requests.isEmpty());
    }
}

void TestRtspRequest::replyBytes()
{
    // With no body, finish() adds no Content-Length and the reply ends at the blank line. With a
    // body, as below, it adds the length itself.
    RaopResponse empty("RTSP/1.0", 200, "OK");
    empty.addHeader("CSeq", "5");
    empty.finish(nullptr, 0);
    QCOMPARE(QByteArray::fromStdString(empty.bytes()), QByteArray("RTSP/1.0 200 OK\r\nCSeq: 5\r\n\r\n"));

    RaopResponse withBody("RTSP/1.0", 401, "Unauthorized");
    withBody.finish("abc", 3);
    QCOMPARE(QByteArray::fromStdString(withBody.bytes()),
             QByteArray("RTSP/1.0 401 Unauthorized\r\nContent-Length: 3\r\n\r\nabc"));
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestRtspRequest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_rtsp_request.moc"
