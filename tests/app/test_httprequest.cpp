/*
 * Checks an HTTP request parser that reads from a device which may hold only part of a message.
 * Test rows give the bytes as a list of pieces; feedPieces puts them into a FeedDevice one by one
 * and calls readFromSocket until the waiting bytes are used up or the parser reaches complete or
 * abort. The tests then compare the status, the parsed fields and, in messages(), the bytes still
 * pending in the device. Tests that parse build a new request and device, so no parser state
 * passes from one row to the next. Percent decoding is tested apart, through the static urlDecode.
 */
#include "FeedDevice.h"
#include "HttpRequest.h"
#include "TestEnv.h"

#include <QtTest>

namespace {

QList<QByteArray> splitEvery(const QByteArray &message, int pieceBytes)
{
    // The last piece may be shorter, since mid() stops at the end: 7 bytes by 3 give 3, 3 and 1.
    // An empty message gives no pieces, and pieceBytes must be above zero or the loop would not
    // advance.
    QList<QByteArray> pieces;
    for (int i = 0; i < message.size(); i += pieceBytes)
        pieces.append(message.mid(i, pieceBytes));
    return pieces;
}

// Feeds the pieces the way a connection handler does: after each arrival, parse while
// bytes wait and the message is not finished. A step that never makes progress fails.
void feedPieces(HttpRequest &request, FeedDevice &device, const QList<QByteArray> &pieces)
{
    for (const QByteArray &piece : pieces) {
        device.feed(piece);
        int steps = 0;
        // Pieces that arrive after the end of the message are still fed but no longer read, so
        // they end up in the leftover that messages() compares.
        while (device.bytesAvailable() > 0 && request.getStatus() != HttpRequest::complete
               && request.getStatus() != HttpRequest::abort) {
            request.readFromSocket(&device);
            // The count starts again for each piece. QVERIFY2 returns without a value when it
            // fails, so this helper has to stay void.
            QVERIFY2(++steps < 200000, "parser stopped making progress");
        }
    }
}

// Flattens the map to one text that a row can state. A QMultiMap iterates in key order, so
// different keys come out sorted whatever order they arrived in, and a parameter without a value
// shows as "y=".
QByteArray joined(const QMultiMap<QByteArray, QByteArray> &map)
{
    QByteArrayList items;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        items.append(it.key() + '=' + it.value());
    return items.join('&');
}

} // namespace

class TestHttpRequest : public QObject {
    Q_OBJECT
private slots:
    void messages_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        // Rows with status 4 leave method, path and parameters empty, because messages() compares
        // those only for a complete request.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("leftover");

        const QByteArray query("GET /a%20b?x=1&y HTTP/1.1\r\n\r\n");
        QTest::newRow("query, whole") << QList<QByteArray> { query } << 3 << QByteArray("GET")
                                      << QByteArray("/a b") << QByteArray("x=1&y=") << QByteArray() << QByteArray();
        QTest::newRow("query, one byte at a time")
            << splitEvery(query, 1) << 3 << QByteArray("GET") << QByteArray("/a b") << QByteArray("x=1&y=")
            << QByteArray() << QByteArray();
        // Split at single blanks this line has four parts, one of them empty, and is refused. Only
        // the request line has been taken by then, so the line end after it stays behind.
        QTest::newRow("two blanks after the method")
            << QList<QByteArray> { "GET  /a HTTP/1.1\r\n\r\n" } << 4 << QByteArray() << QByteArray() << QByteArray()
            << QByteArray() << QByteArray("\r\n");
        QTest::newRow("empty lines before the request line")
            << QList<QByteArray> { "\r\n\r\nGET /x HTTP/1.0\r\n\r\n" } << 3 << QByteArray("GET") << QByteArray("/x")
            << QByteArray() << QByteArray() << QByteArray();
        // The length is looked up by the exact case of its name. Without one the request completes
        // at the empty line, and abc is left in the device.
        QTest::newRow("lower-case content-length is not the length")
            << QList<QByteArray> { "POST /p HTTP/1.1\r\ncontent-length: 3\r\n\r\nabc" } << 3 << QByteArray("POST")
            << QByteArray("/p") << QByteArray() << QByteArray() << QByteArray("abc");
        QTest::newRow("length that is not a number")
            << QList<QByteArray> { "POST /p HTTP/1.1\r\nContent-Length: x\r\n\r\nabc" } << 3 << QByteArray("POST")
            << QByteArray("/p") << QByteArray() << QByteArray() << QByteArray("abc");
        // A length below zero counts as no body, so zz is not read.
        QTest::newRow("negative length completes empty")
            << QList<QByteArray> { "POST /p HTTP/1.1\r\nContent-Length: -5\r\n\r\nzz" } << 3 << QByteArray("POST")
            << QByteArray("/p") << QByteArray() << QByteArray() << QByteArray("zz");
        // The body is 11 bytes as sent, with %41 counted as three. Decoding applies to the
        // parameters only: b becomes "A B" there, while getBody() keeps the raw text.
        const QByteArray form("POST /f?q=0 HTTP/1.1\r\nContent-Length: 11\r\n\r\na=1&b=%41+B");
        QTest::newRow("form body without type joins the query")
            << QList<QByteArray> { form } << 3 << QByteArray("POST") << QByteArray("/f")
            << QByteArray("a=1&b=A B&q=0") << QByteArray("a=1&b=%41+B") << QByteArray();
        QTest::newRow("form body in pieces of three")
            << splitEvery(form, 3) << 3 << QByteArray("POST") << QByteArray("/f") << QByteArray("a=1&b=A B&q=0")
            << QByteArray("a=1&b=%41+B") << QByteArray();
        // A body without a Content-Type is read as a form, as in the rows above; text/plain keeps
        // a=1 out of the parameters.
        QTest::newRow("text/plain body is not split")
            << QList<QByteArray> { "POST / HTTP/1.1\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\na=1" }
            << 3 << QByteArray("POST") << QByteArray("/") << QByteArray() << QByteArray("a=1") << QByteArray();
        // The first line is taken as three words whatever they mean, so a reply puts its version
        // in the method and its status code in the path. The untyped body becomes a parameter
        // named body with an empty value.
        QTest::newRow("reply with three words")
            << QList<QByteArray> { "RTSP/1.0 200 OK\r\nCSeq: 1\r\nContent-Length: 4\r\n\r\nbody" } << 3
            << QByteArray("RTSP/1.0") << QByteArray("200") << QByteArray("body=") << QByteArray("body")
            << QByteArray();
        // "Not Found" makes the first line four words, one too many, and parsing stops there with
        // the header line unread.
        QTest::newRow("reply with a two-word reason")
            << QList<QByteArray> { "RTSP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n" } << 4 << QByteArray()
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("Content-Length: 0\r\n\r\n");
        // Both requests are in the device while the first is parsed, so a parser that read ahead
        // would leave less than the whole second one.
        QTest::newRow("second message stays in the socket")
            << QList<QByteArray> { "GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n" } << 3 << QByteArray("GET")
            << QByteArray("/a") << QByteArray() << QByteArray() << QByteArray("GET /b HTTP/1.1\r\n\r\n");
        QTest::newRow("body bytes beyond the length stay")
            << splitEvery("PUT /u HTTP/1.1\r\nContent-Length: 2\r\n\r\nokNEXT", 1) << 3 << QByteArray("PUT")
            << QByteArray("/u") << QByteArray("ok=") << QByteArray("ok") << QByteArray("NEXT");
        // Each cut falls between a carriage return and its line feed, so a line may count as
        // finished only once the line feed has arrived.
        QTest::newRow("carriage return and line feed in different reads")
            << QList<QByteArray> { "GET / HTTP/1.1\r", "\nContent-Length: 1\r", "\n\r", "\nb" } << 3
            << QByteArray("GET") << QByteArray("/") << QByteArray("b=") << QByteArray("b") << QByteArray();

        // A line counts its bytes once, however many pieces it arrives in.
        const QByteArray longValue(8100, 'v');
        const QByteArray longLine = "GET /" + longValue + " HTTP/1.1\r\n\r\n";
        QTest::newRow("long line at once")
            << QList<QByteArray> { longLine } << 3 << QByteArray("GET") << QByteArray("/" + longValue) << QByteArray()
            << QByteArray() << QByteArray();
        // If the first 8000 bytes were counted again with the rest, 8000 + 8118 = 16118 would pass
        // the limit of 16000 and the request would be refused.
        QTest::newRow("long line in two pieces")
            << QList<QByteArray> { longLine.left(8000), longLine.mid(8000) } << 3 << QByteArray("GET")
            << QByteArray("/" + longValue) << QByteArray() << QByteArray() << QByteArray();
        // This header line is 414 bytes long. Recounted at each arriving byte it would add up to
        // 414 * 415 / 2 = 85905, far above 16000.
        const QByteArray header = "GET /h HTTP/1.1\r\nUser-Agent: " + QByteArray(400, 'u') + "\r\n\r\n";
        QTest::newRow("long header line, one byte at a time")
            << splitEvery(header, 1) << 3 << QByteArray("GET") << QByteArray("/h") << QByteArray() << QByteArray()
            << QByteArray();
    }

    void messages()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, status);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, parameters);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, leftover);

        HttpRequest request;
        FeedDevice device;
        feedPieces(request, device, pieces);
        QCOMPARE(int(request.getStatus()), status);
        QCOMPARE(request.getBody(), body);
        // Compared for refused requests too, where it shows how far parsing got.
        QCOMPARE(device.pending(), leftover);
        if (status == HttpRequest::complete) {
            QCOMPARE(request.getMethod(), method);
            QCOMPARE(request.getPath(), path);
            QCOMPARE(joined(request.getParameterMap()), parameters);
        }
    }

    // Whatever the pieces, a message that fits parses to the same result.
    void anyPieceSizeSameResult_data()
    {
        QTest::addColumn<int>("pieceBytes");
        // The message is far shorter than 4096 bytes, so the last size delivers it whole, while 1
        // cuts it at every possible place.
        for (int n : { 1, 2, 3, 5, 8, 13, 64, 4096 })
            QTest::addRow("%d", n) << n;
    }
    void anyPieceSizeSameResult()
    {
        QFETCH(int, pieceBytes);
        const QByteArray message("POST /up%2Fload?k=v HTTP/1.1\r\nHost: box\r\nX-Long: a\r\n b\r\n"
                                 "Cookie: s=1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-Length: 9\r\n\r\nname=cast");
        HttpRequest request;
        FeedDevice device;
        feedPieces(request, device, splitEvery(message, pieceBytes));
        QCOMPARE(int(request.getStatus()), int(HttpRequest::complete));
        // The escaped slash is decoded in getPath() only; the raw path still tells it from a real
        // separator.
        QCOMPARE(request.getPath(), QByteArray("/up/load"));
        QCOMPARE(request.getRawPath(), QByteArray("/up%2Fload"));
        QCOMPARE(request.getHeader("Host"), QByteArray("box"));
        // The folded line adds the joined value "a b" beside the first value "a" instead of
        // replacing it, and the most recent one is listed first.
        QCOMPARE(request.getHeaders("X-Long"), (QList<QByteArray> { "a b", "a" }));
        QCOMPARE(request.getCookie("s"), QByteArray("1"));
        QCOMPARE(joined(request.getParameterMap()), QByteArray("k=v&name=cast"));
        QCOMPARE(request.getBody(), QByteArray("name=cast"));
    }

    void sizeLimits_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("warning");

        // Head of 41 bytes: a body may take 16000 - 41 = 15959 bytes.
        QTest::newRow("largest body announced") << QByteArray("GET / HTTP/1.1\r\nContent-Length: 15959\r\n\r\n") << 2
                                                << QByteArray();
        // No body bytes are sent in either row, so the announced length alone decides: the row
        // above stays unfinished at 2, while 41 + 15960 = 16001 passes 16000.
        QTest::newRow("one byte more is refused")
            << QByteArray("GET / HTTP/1.1\r\nContent-Length: 15960\r\n\r\n") << 4
            << QByteArray("HttpRequest: expected body is too large");
        QTest::newRow("multipart announced too large")
            << QByteArray("POST / HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                          "Content-Length: 1000001\r\n\r\n")
            << 4 << QByteArray("HttpRequest: expected multipart body is too large");
        QTest::newRow("endless line") << QByteArray(20000, 'x') << 4
                                      << QByteArray("HttpRequest: received too many bytes");
        // Header lines that fill the allowance exactly, then one byte more.
        const QByteArray head("GET / HTTP/1.1\r\n");
        const QByteArray filler = "X: " + QByteArray(16000 - head.size() - 5, 'f') + "\r\n";
        QTest::newRow("exactly full, then more") << QByteArray(head + filler + "\r\n") << 4
                                                 << QByteArray("HttpRequest: received too many bytes");
        // Two bytes less leave room for the empty line: 16 + 15982 + 2 = 16000. Reaching the limit
        // is allowed as long as the headers end there.
        const QByteArray shorter = "X: " + QByteArray(16000 - head.size() - 7, 'f') + "\r\n";
        QTest::newRow("end of headers at the limit")
            << QByteArray(head + shorter + "\r\n") << 3 << QByteArray();
    }
    void sizeLimits()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, status);
        QFETCH(QByteArray, warning);
        // Qt fails a test whose ignored message does not arrive, so this also requires the warning
        // with exactly this text. It has to be set before parsing starts.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, warning.constData());
        HttpRequest request;
        FeedDevice device;
        feedPieces(request, device, { message });
        QCOMPARE(int(request.getStatus()), status);
    }

    void cookies()
    {
        HttpRequest request;
        FeedDevice device;
        feedPieces(request, device,
                   { "GET / HTTP/1.1\r\nCookie: a=1; b=\"x;y\"\r\nCookie: flag; a=2\r\n\r\n" });
        QCOMPARE(int(request.getStatus()), int(HttpRequest::complete));
        // The semicolon inside the quotes does not end the cookie, and the quotes are not part of
        // the value.
        QCOMPARE(request.getCookie("b"), QByteArray("x;y"));
        QVERIFY(request.getCookieMap().contains("flag"));
        QCOMPARE(request.getCookie("flag"), QByteArray());
        // Headers are applied most recent first, so the earlier header has the last word.
        QCOMPARE(request.getCookie("a"), QByteArray("1"));
        // Once turned into cookies, these headers are no longer found among the others.
        QVERIFY(request.getHeaders("Cookie").isEmpty());
    }

    void percentDecoding_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("plus and escapes") << QByteArray("a+b%20c") << QByteArray("a b c");
        // A single digit at the end of the text still counts as an escape, so %4 gives the byte 4.
        QTest::newRow("one digit at the end") << QByteArray("x%4") << QByteArray("x\x04");
        QTest::newRow("percent with no digit") << QByteArray("100%") << QByteArray("100%");
        QTest::newRow("not hexadecimal stays") << QByteArray("%zz") << QByteArray("%zz");
        // %25 gives a percent sign, and the 41 after it is plain text; a second pass would wrongly
        // make it A.
        QTest::newRow("decoded percent is not decoded again") << QByteArray("%2541") << QByteArray("%41");
        // The first percent has no digit after it and stays; the second one starts %41, which is
        // A.
        QTest::newRow("percent before an escape") << QByteArray("%%41") << QByteArray("%A");
    }
    void percentDecoding()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, decoded);
        QCOMPARE(HttpRequest::urlDecode(raw), decoded);
    }
};

// The shared test setup runs before the application object exists. The exit code is nonzero when a
// test fails.
int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestHttpRequest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_httprequest.moc"
