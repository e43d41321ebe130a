/*
 * Hand-built multipart messages are fed to HttpRequest through a FeedDevice, and the tests check
 * the fields, files and status that come out. textPart and filePart build pieces for the boundary
 * XB, multipartMessage adds matching headers, and parse drives the request until it is complete,
 * aborted or out of bytes. Uploads live in temporary files, so several tests also count the ones
 * this process holds open, to show that a request lets go of them. The cookie tests at the end are
 * separate and compare the text HttpCookie writes.
 */
#include "FeedDevice.h"
#include "HttpCookie.h"
#include "HttpRequest.h"
#include "TestEnv.h"

#include <QDir>
#include <QTemporaryFile>
#include <QtTest>

namespace {

QByteArray multipartMessage(const QByteArray &body, const QByteArray &contentType = "multipart/form-data; boundary=XB")
{
    return "POST /upload HTTP/1.1\r\nContent-Type: " + contentType + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray textPart(const QByteArray &name, const QByteArray &value)
{
    // The last line end belongs to the boundary that follows and not to the value, so the parser
    // has to strip it.
    return "--XB\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

QByteArray filePart(const QByteArray &name, const QByteArray &fileName, const QByteArray &content)
{
    return "--XB\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + fileName
        + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n";
}

void parse(HttpRequest &request, FeedDevice &device, const QByteArray &message)
{
    device.feed(message);
    // The step limit turns a parser that stops taking bytes into a failed check instead of a hang.
    // The count starts anew with each call, so a message can also be passed in over many calls.
    int steps = 0;
    while (device.bytesAvailable() > 0 && request.getStatus() != HttpRequest::complete
           && request.getStatus() != HttpRequest::abort && ++steps < 100000)
        request.readFromSocket(&device);
}

QByteArray contentOf(QTemporaryFile *file)
{
    // The position may still be at the end after writing, and a read from there would return
    // nothing.
    file->seek(0);
    return file->readAll();
}

// Temporary files may be unnamed (O_TMPFILE), so count what this process holds open there.
int temporaryFilesOnDisk()
{
    // The links in /proc/self/fd show resolved paths, so a temp folder reached through a symbolic
    // link would not match without this.
    const QString tempPath = QDir(QDir::tempPath()).canonicalPath();
    int count = 0;
    // An open file without a name shows up as a link to a path that does not exist. QDir lists
    // such broken links only with the System flag.
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        // The added slash keeps a sibling folder whose name merely begins with the temp path from
        // matching.
        if (fd.symLinkTarget().startsWith(tempPath + QLatin1Char('/')))
            ++count;
    }
    return count;
}

} // namespace

class TestHttpMultipart : public QObject {
    Q_OBJECT
private slots:
    // A file left open by an earlier test would spoil the counts, so each test has to start from
    // zero.
    void init() { QVERIFY(temporaryFilesOnDisk() == 0); }

    void fieldAndFile_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("pieceBytes");
        QTest::newRow("plain boundary") << QByteArray("multipart/form-data; boundary=XB") << 0;
        QTest::newRow("quoted boundary") << QByteArray("multipart/form-data; boundary=\"XB\"") << 0;
        QTest::newRow("one byte at a time") << QByteArray("multipart/form-data; boundary=XB") << 1;
    }
    void fieldAndFile()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(int, pieceBytes);
        // The line break inside "Hello" and "World" is data, as no boundary follows it. The
        // explicit length of 5 is needed because the file content starts with a zero byte, which
        // would end a C string at once. The part after the closing boundary must be ignored.
        const QByteArray body = textPart("title", "Hello\r\nWorld") + filePart("doc", "a.bin", QByteArray("\x00\x01\r\nz", 5))
            + "--XB--\r\n" + textPart("after", "ignored");
        const QByteArray message = multipartMessage(body, contentType);
        HttpRequest request;
        FeedDevice device;
        if (pieceBytes == 0) {
            parse(request, device, message);
        } else {
            // Boundaries and line ends are cut apart here, so the request has to keep its state
            // from one call to the next.
            for (char c : message)
                parse(request, device, QByteArray(1, c));
        }
        QCOMPARE(int(request.getStatus()), int(HttpRequest::complete));
        QCOMPARE(request.getParameter("title"), QByteArray("Hello\r\nWorld"));
        QCOMPARE(request.getParameter("doc"), QByteArray("a.bin"));
        QVERIFY(request.getParameter("after").isEmpty());
        QTemporaryFile *file = request.getUploadedFile("doc");
        QVERIFY(file);
        QCOMPARE(contentOf(file), QByteArray("\x00\x01\r\nz", 5));
        // A multipart body is handed out as fields and files, so the plain body stays empty.
        QVERIFY(request.getBody().isEmpty());
    }

    void sameFieldTwiceKeepsTheLaterFileOnly()
    {
        const QByteArray body = filePart("f", "one.txt", "first") + filePart("f", "two.txt", "second") + "--XB--\r\n";
        auto *request = new HttpRequest;
        FeedDevice device;
        parse(*request, device, multipartMessage(body));
        QCOMPARE(int(request->getStatus()), int(HttpRequest::complete));
        // The later value comes first in the list, and both names remain although just one file
        // does.
        QCOMPARE(request->getParameters("f"), (QList<QByteArray> { "two.txt", "one.txt" }));
        QCOMPARE(contentOf(request->getUploadedFile("f")), QByteArray("second"));
        QCOMPARE(temporaryFilesOnDisk(), 2); // the body and the one file kept
        delete request;
        QCOMPARE(temporaryFilesOnDisk(), 0);
    }

    void filePartWithoutContentLine()
    {
        // The closing boundary directly follows the blank line, so there is no content line at
        // all. The file must still exist, with size 0.
        const QByteArray body = "--XB\r\nContent-Disposition: form-data; name=\"f\"; filename=\"e.txt\"\r\n\r\n"
                                "--XB--\r\n";
        HttpRequest request;
        FeedDevice device;
        parse(request, device, multipartMessage(body));
        QCOMPARE(int(request.getStatus()), int(HttpRequest::complete));
        QCOMPARE(request.getParameter("f"), QByteArray("e.txt"));
        QVERIFY(request.getUploadedFile("f"));
        QCOMPARE(request.getUploadedFile("f")->size(), qint64(0));
    }

    void oddParts()
    {
        // Four oddities in one body: text before the first boundary, a part that is not form-data,
        // a field with an empty name, and a closing boundary without a line end.
        const QByteArray body = "preamble\r\n--XB\r\nContent-Disposition: attachment; name=\"x\"\r\n\r\ndropped\r\n"
            + textPart("", "nameless") + textPart("v", "") + "--XB--";
        HttpRequest request;
        FeedDevice device;
        parse(request, device, multipartMessage(body));
        QCOMPARE(int(request.getStatus()), int(HttpRequest::complete));
        QCOMPARE(request.getParameterMap().size(), 1);
        // The value is empty, as it would be for a missing field, so the presence of the key is
        // checked by itself.
        QVERIFY(request.getParameterMap().contains("v"));
        QVERIFY(request.getParameter("v").isEmpty());
    }

    void bodyCutBeforeItsBoundaryLeavesNoFile()
    {
        auto *request = new HttpRequest;
        FeedDevice device;
        parse(*request, device, multipartMessage("--XB\r\nContent-Disposition: form-data; name=\"f\"; filename=\"c\"\r\n\r\nabc"));
        // The announced length has arrived in full, so the request completes, but the file part
        // was never closed by a boundary and is dropped. The one temporary file left is the body.
        QCOMPARE(int(request->getStatus()), int(HttpRequest::complete));
        QVERIFY(!request->getUploadedFile("f"));
        QCOMPARE(temporaryFilesOnDisk(), 1);
        delete request;
    }

    void bodyOfExactlyTheLimitIsRefused()
    {
        // The limit itself is already too much: the largest body accepted must be smaller than
        // this.
        const QByteArray body(HttpRequest::kMaxMultiPartSize, 'b');
        HttpRequest request;
        FeedDevice device;
        QTest::ignoreMessage(QtWarningMsg, "HttpRequest: received too many multipart bytes");
        parse(request, device, multipartMessage(body));
        QCOMPARE(int(request.getStatus()), int(HttpRequest::abort));
    }

    void largeBodyArrivesInBoundedReads()
    {
        const QByteArray content(200000, 'q');
        const QByteArray message = multipartMessage(filePart("f", "big", content) + "--XB--\r\n");
        HttpRequest request;
        FeedDevice device;
        device.feed(message);
        // Runs through the request line and headers first, so that the count below covers the body
        // alone.
        while (request.getStatus() != HttpRequest::waitForBody)
            request.readFromSocket(&device);
        int reads = 0;
        while (request.getStatus() == HttpRequest::waitForBody) {
            const qint64 before = device.bytesAvailable();
            request.readFromSocket(&device);
            QVERIFY(before - device.bytesAvailable() <= 65536);
            ++reads;
        }
        // The body is a little over 200000 bytes. Three reads of 65536 take 196608, so a fourth is
        // needed for the rest.
        QCOMPARE(reads, 4);
        QCOMPARE(int(request.getStatus()), int(HttpRequest::complete));
        QCOMPARE(contentOf(request.getUploadedFile("f")), content);
    }

    void cookieText_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("formatted");
        QTest::addColumn<QByteArray>("warning");
        // Max-Age is written before Path although the source has them the other way round, and the
        // version is added at the end.
        QTest::newRow("attributes in fixed order") << QByteArray("sid=abc; Path=/; Max-Age=60; Secure")
                                                   << QByteArray("sid=abc; Max-Age=60; Path=/; Secure; Version=1")
                                                   << QByteArray();
        // The first pair names the cookie. A later pair that is no known attribute is dropped with
        // a warning.
        QTest::newRow("second pair ignored") << QByteArray("a=1; b=2") << QByteArray("a=1; Version=1")
                                             << QByteArray("HttpCookie: Ignoring unknown b=2");
        QTest::newRow("empty text") << QByteArray() << QByteArray("=; Version=1") << QByteArray();
        // The quotes are removed, but the semicolon inside them stays part of the value. A version
        // that is not a number becomes 0.
        QTest::newRow("comment, domain, quoted value, version")
            << QByteArray("k=\"v;w\"; Comment=c; Domain=box; Version=x")
            << QByteArray("k=v;w; Comment=c; Domain=box; Version=0") << QByteArray();
    }
    void cookieText()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, formatted);
        QFETCH(QByteArray, warning);
        // The expected warning must be announced before the cookie is parsed; the test also fails
        // if it does not appear.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, warning.constData());
        QCOMPARE(HttpCookie(source).toByteArray(), formatted);
    }

    void cookieFromValues()
    {
        HttpCookie cookie("n", "v", 0, "/p");
        cookie.setSecure(true);
        // The 0 passed as third argument adds nothing to the text, and attributes that were not
        // set are left out.
        QCOMPARE(cookie.toByteArray(), QByteArray("n=v; Path=/p; Secure; Version=1"));
        QCOMPARE(cookie.getVersion(), 1);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestHttpMultipart test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_httpmultipart.moc"
