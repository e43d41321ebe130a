/*
 * Tests the serving of files, folder listings and refusals through a real listener, with the
 * application's data folder as the document root. initTestCase fills that folder once, along with
 * files and links around it that must stay out of reach. Each test then starts its own server,
 * sends requests through fetch or fetchRaw, and compares head and body with the expected bytes;
 * cleanup takes the server down. Files written by one test stay there for those that follow, so
 * the tests use names of their own.
 */
#include "DataFolder.h"
#include "HttpListener.h"
#include "RawHttpClient.h"
#include "StaticFileController.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Refusals are sent in one part and so carry a length, here 13 bytes for either text.
const QByteArray kNotFound = "HTTP/1.1 404 not found\r\nContent-Length: 13\r\n\r\n404 not found";
const QByteArray kForbidden = "HTTP/1.1 403 forbidden\r\nContent-Length: 13\r\n\r\n403 forbidden";
// The value expected when the settings name no maxAge.
const QByteArray kCacheControl = "Cache-Control: max-age=60\r\n";
const QByteArray kChunked = "Transfer-Encoding: chunked\r\n";

// A failed check returns from this function only: the test is marked as failed, but the caller
// goes on.
void writeFile(const QString &name, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// The path is put in as it is, without encoding, so that tests can send dot-dots, back-slashes or
// a path with no leading slash.
QByteArray get(const QByteArray &path, const QByteArray &method = "GET")
{
    return method + ' ' + path + " HTTP/1.1\r\n\r\n";
}
}

class TestStaticFileController : public QObject {
    Q_OBJECT
private:
    QString m_docroot;
    QString m_outside;
    QTemporaryDir m_settingsFolder;
    // Both objects use the same ini file, but each keeps another group open, which a single
    // QSettings could not do.
    std::unique_ptr<QSettings> m_docrootSettings;
    std::unique_ptr<QSettings> m_listenerSettings;
    std::unique_ptr<StaticFileController> m_controller;
    std::unique_ptr<HttpListener> m_listener;

    // Only the docroot group gets values; the listener runs on its defaults. The order matters, as
    // the controller needs its settings and the listener needs the controller.
    void startServer(const QVariantMap &docrootSettings = QVariantMap())
    {
        const QString ini = m_settingsFolder.filePath(QStringLiteral("webserver.ini"));
        m_docrootSettings.reset(new QSettings(ini, QSettings::IniFormat));
        // The ini file is shared by all tests, so settings of an earlier row have to go first.
        m_docrootSettings->clear();
        m_docrootSettings->beginGroup(QStringLiteral("docroot"));
        for (auto it = docrootSettings.cbegin(); it != docrootSettings.cend(); ++it)
            m_docrootSettings->setValue(it.key(), it.value());
        m_listenerSettings.reset(new QSettings(ini, QSettings::IniFormat));
        m_listenerSettings->beginGroup(QStringLiteral("listener"));
        m_controller.reset(new StaticFileController(m_docrootSettings.get()));
        m_listener.reset(new HttpListener(m_listenerSettings.get(), m_controller.get()));
    }

    // One request on a fresh connection; the answer ends when the connection is closed
    // or its chunked body is complete.
    ParsedAnswer fetch(const QByteArray &request, QByteArray *raw = nullptr)
    {
        RawHttpClient client;
        // The empty answer has complete set to false, so a caller that checks it fails there.
        if (!client.connectToServer())
            return ParsedAnswer();
        client.send(request);
        waitUntil([&] { return client.isClosed() || parseAnswer(client.received()).complete; });
        if (raw)
            *raw = client.received();
        return parseAnswer(client.received());
    }

    // For answers with a Content-Length. The parser calls such an answer complete as soon as its
    // head is there, so the end has to be told by the byte count that the caller expects.
    QByteArray fetchRaw(const QByteArray &request, int bytes)
    {
        RawHttpClient client;
        if (!client.connectToServer())
            return QByteArray();
        return client.exchange(request, bytes);
    }

private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
        m_docroot = corvane::dataFolder();
        m_outside = QDir::homePath() + QStringLiteral("/outside");
        writeFile(m_outside + QStringLiteral("/secret.txt"), "secret");
        // This file lies next to the root, yet its path begins with the same characters. A check
        // that only compares the start of the path would take it for a file inside.
        writeFile(m_docroot + QStringLiteral("-secret.txt"), "sibling secret");
        writeFile(m_docroot + QStringLiteral("/settings.ini"), "[General]\nUILanguage=1\n");
        writeFile(m_docroot + QStringLiteral("/CorvaneCast.txt"), "log line\n");
        writeFile(m_docroot + QStringLiteral("/LOGO.PNG"), "png?");
        writeFile(m_docroot + QStringLiteral("/pic.png"), "png!");
        writeFile(m_docroot + QStringLiteral("/a b.txt"), "blank");
        writeFile(m_docroot + QStringLiteral("/sub/page.html"), "<p>hi</p>");
        // The first two links lead out of the root, one to a file and one to a folder, and must be
        // refused. The third points to a file inside and must work.
        QVERIFY(QFile::link(m_outside + QStringLiteral("/secret.txt"), m_docroot + QStringLiteral("/link-out")));
        QVERIFY(QFile::link(m_outside, m_docroot + QStringLiteral("/dir-out")));
        QVERIFY(QFile::link(m_docroot + QStringLiteral("/pic.png"), m_docroot + QStringLiteral("/link-in.png")));
    }

    void cleanup()
    {
        // Users go before what they use: the listener points to the controller, and both were
        // given settings objects.
        m_listener.reset();
        m_controller.reset();
        m_docrootSettings.reset();
        m_listenerSettings.reset();
    }

    // The whole head is compared, so the rows also fix the order of the headers, which is by name.
    void servesFiles_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        // A file whose ending is not known is still served, only without a Content-Type.
        QTest::newRow("no known ending: no type")
            << get("/settings.ini") << ok + kCacheControl + kChunked << QByteArray("[General]\nUILanguage=1\n");
        QTest::newRow("log file") << get("/CorvaneCast.txt")
                                  << ok + kCacheControl + "Content-Type: text/plain; charset=UTF-8\r\n" + kChunked
                                  << QByteArray("log line\n");
        // Endings are matched with their case, so "PNG" counts as unknown.
        QTest::newRow("ending in capitals: no type") << get("/LOGO.PNG") << ok + kCacheControl + kChunked
                                                     << QByteArray("png?");
        QTest::newRow("png") << get("/pic.png") << ok + kCacheControl + "Content-Type: image/png\r\n" + kChunked
                             << QByteArray("png!");
        QTest::newRow("in a sub-folder")
            << get("/sub/page.html") << ok + kCacheControl + "Content-Type: text/html; charset=UTF-8\r\n" + kChunked
            << QByteArray("<p>hi</p>");
        QTest::newRow("percent-encoded blank") << get("/a%20b.txt")
                                               << ok + kCacheControl + "Content-Type: text/plain; charset=UTF-8\r\n"
                + kChunked
                                               << QByteArray("blank");
        // A plus in the path stands for a blank, so this finds the same file as the row before.
        // The query must not become part of the file name.
        QTest::newRow("plus as blank, query cut off")
            << get("/a+b.txt?x=1") << ok + kCacheControl + "Content-Type: text/plain; charset=UTF-8\r\n" + kChunked
            << QByteArray("blank");
        // The server does not treat HEAD apart: the body is sent too.
        QTest::newRow("HEAD answered like GET")
            << get("/pic.png", "HEAD") << ok + kCacheControl + "Content-Type: image/png\r\n" + kChunked
            << QByteArray("png!");
        QTest::newRow("POST answered like GET")
            << QByteArray("POST /pic.png HTTP/1.1\r\nContent-Length: 3\r\n\r\nx=1")
            << ok + kCacheControl + "Content-Type: image/png\r\n" + kChunked << QByteArray("png!");
        QTest::newRow("link that stays inside") << get("/link-in.png")
                                                << ok + kCacheControl + "Content-Type: image/png\r\n" + kChunked
                                                << QByteArray("png!");
        // The chunked header is missing here, because the close ends the body.
        QTest::newRow("Connection: close: raw body")
            << QByteArray("GET /pic.png HTTP/1.1\r\nConnection: close\r\n\r\n")
            << ok + kCacheControl + "Connection: close\r\nContent-Type: image/png\r\n" << QByteArray("png!");
    }
    void servesFiles()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        startServer();
        const ParsedAnswer answer = fetch(request);
        QVERIFY(answer.complete);
        QCOMPARE(answer.head, head);
        QCOMPARE(answer.body, body);
    }

    // The content is larger than three pieces of 65536 bytes, so it can only arrive whole if the
    // pieces are joined correctly.
    void largeFileStreamedInPieces()
    {
        QByteArray content;
        // The pattern repeats every 26 bytes and 65536 is not a multiple of 26, so a lost or
        // swapped piece would change the content.
        for (int i = 0; i < 200000; ++i)
            content += char('a' + i % 26);
        writeFile(m_docroot + QStringLiteral("/large.bin"), content);
        startServer();
        QByteArray raw;
        const ParsedAnswer answer = fetch(get("/large.bin"), &raw);
        QVERIFY(answer.complete);
        QVERIFY(answer.body == content);
        // The first chunk length comes right after the head: 10000 in hex is 65536, a full piece.
        QVERIFY(raw.contains("\r\n\r\n10000\r\n"));
    }

    // A file that does not exist gives 404. Paths that try to leave the root, or hold characters
    // that are not allowed, give 403 even where the target exists.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("missing file") << get("/nothing-here.txt") << kNotFound;
        QTest::newRow("dot-dot") << get("/../outside/secret.txt") << kForbidden;
        // The check has to see the decoded path: "%2e%2e" is another spelling of "..".
        QTest::newRow("encoded dot-dot") << get("/%2e%2e/outside/secret.txt") << kForbidden;
        QTest::newRow("encoded slash and dot-dot") << get("/sub%2f%2e%2e%2f%2e%2e/outside/secret.txt") << kForbidden;
        // The file meant here lies inside the root, but the path is refused all the same.
        QTest::newRow("back-slash dot-dot") << get("/sub\\..\\settings.ini") << kForbidden;
        // Appended to the root's own path, this would name the sibling file made in initTestCase.
        QTest::newRow("no leading slash: sibling of the folder") << get("-secret.txt") << kForbidden;
        // Up to the NUL byte the path names an existing file, and a C string would end there.
        QTest::newRow("NUL byte") << get("/pic.png%00.txt") << kForbidden;
        QTest::newRow("link to a file outside") << get("/link-out") << kForbidden;
        // For links, the place they lead to decides, whether the request names the link itself or,
        // as in the next row, a file behind it.
        QTest::newRow("link to a folder outside") << get("/dir-out/") << kForbidden;
        QTest::newRow("file through a folder link") << get("/dir-out/secret.txt") << kForbidden;
    }
    void refusals()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        startServer();
        RawHttpClient client;
        QVERIFY(client.connectToServer());
        QCOMPARE(client.exchange(request, answer.size()), answer);
        // Refusals carry a length, so the connection stays usable.
        const ParsedAnswer next = parseAnswer(client.exchange(get("/pic.png"), 90));
        QCOMPARE(next.statusLine, QByteArray("HTTP/1.1 200 OK"));
    }

    // The announced warning must really come, or QtTest fails the test. It names the path as it
    // was requested.
    void forbiddenPathIsLogged()
    {
        startServer();
        QTest::ignoreMessage(QtWarningMsg, "StaticFileController: detected forbidden characters in path /../x");
        QCOMPARE(fetchRaw(get("/../x"), kForbidden.size()), kForbidden);
    }

    // Covers order, escaping and sizes of a listing. Names are sorted without regard to case, so
    // "Zeta.txt" comes last, and ".hidden" must not appear. The number in brackets is the size in
    // bytes.
    void listsTheNamedFolder()
    {
        const QString folder = m_docroot + QStringLiteral("/listed");
        writeFile(folder + QStringLiteral("/Zeta.txt"), "zz");
        writeFile(folder + QStringLiteral("/alpha.txt"), "a");
        writeFile(folder + QStringLiteral("/.hidden"), "h");
        // The name has characters with a meaning in HTML. In the link target they are
        // percent-encoded, except for the apostrophe; in the visible text they become entities.
        writeFile(folder + QStringLiteral("/x<y&\"z'.txt"), "xyz");
        writeFile(folder + QStringLiteral("/a b+c:d#?.txt"), "abcd");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/nested")));
        // What a folder reports as its size depends on the file system, so it is looked up instead
        // of written down.
        const QByteArray nestedSize = QByteArray::number(QFileInfo(folder + QStringLiteral("/nested")).size());
        startServer();
        const ParsedAnswer answer = fetch(get("/listed/"));
        QVERIFY(answer.complete);
        // A listing has no Cache-Control header, unlike a file.
        QCOMPARE(answer.head, QByteArray("HTTP/1.1 200 OK\r\n") + kChunked);
        const QByteArray page = "<!DOCTYPE HTML>\r\n<html>\r\n<head>\r\n"
                                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                                "</head><body>\r\n"
                                "<a href=\"a%20b%2Bc%3Ad%23%3F.txt\">a b+c:d#?.txt(4)<br /></a>"
                                "<a href=\"alpha.txt\">alpha.txt(1)<br /></a>"
                                "<a href=\"nested\">nested("
            + nestedSize
            + ")<br /></a>"
              "<a href=\"x%3Cy%26%22z'.txt\">x&lt;y&amp;&quot;z&#39;.txt(3)<br /></a>"
              "<a href=\"Zeta.txt\">Zeta.txt(2)<br /></a>"
              "</body>\r\n</html>\r\n";
        QCOMPARE(answer.body, page);

        // Every link leads back to its file.
        const ParsedAnswer linked = fetch(get("/listed/a%20b%2Bc%3Ad%23%3F.txt"));
        QCOMPARE(linked.body, QByteArray("abcd"));
    }

    // The root holds files from other tests as well, so only single entries are checked, not the
    // whole page.
    void rootListingHasNoDotEntries()
    {
        startServer();
        const ParsedAnswer answer = fetch(get("/"));
        QVERIFY(answer.body.startsWith("<!DOCTYPE HTML>\r\n"));
        QVERIFY(answer.body.contains("<a href=\"pic.png\">pic.png(4)<br /></a>"));
        QVERIFY(answer.body.contains("<a href=\"sub\">"));
        QVERIFY(!answer.body.contains("href=\".\""));
        QVERIFY(!answer.body.contains("href=\"..\""));
        QVERIFY(!answer.body.contains("Cache-Control"));
    }

    // The file is changed between two requests, and fromCache tells which content the second one
    // must show.
    void cache_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<bool>("fromCache");
        QTest::newRow("within the cache time") << QVariantMap() << 0 << true;
        QTest::newRow("after the cache time") << QVariantMap { { "cacheTime", 100 } } << 200 << false;
        // Zero means that entries do not expire, not that caching is off.
        QTest::newRow("cache time 0 keeps entries") << QVariantMap { { "cacheTime", 0 } } << 200 << true;
        // The file has 4 bytes, one more than the limit of 3. The next row sets the limit for the
        // whole cache instead.
        QTest::newRow("too large to cache") << QVariantMap { { "maxCachedFileSize", 3 } } << 0 << false;
        QTest::newRow("cache too small for it") << QVariantMap { { "cacheSize", 3 } } << 0 << false;
    }
    void cache()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(int, waitMs);
        QFETCH(bool, fromCache);
        const QString name = m_docroot + QStringLiteral("/cached.css");
        writeFile(name, "old!");
        startServer(settings);
        QCOMPARE(fetch(get("/cached.css")).body, QByteArray("old!"));
        writeFile(name, "new!");
        if (waitMs)
            QTest::qWait(waitMs);
        const ParsedAnswer again = fetch(get("/cached.css"));
        QCOMPARE(again.body, fromCache ? QByteArray("old!") : QByteArray("new!"));
        // The head must be the same whether the content comes from the cache or from disk.
        QCOMPARE(again.head,
            QByteArray("HTTP/1.1 200 OK\r\n") + kCacheControl + "Content-Type: text/css\r\n" + kChunked);
    }

    // The setting is in milliseconds and the header in whole seconds, rounded down: 5999 becomes
    // 5. The encoding setting appears as the charset of text files.
    void maxAgeFromSettings()
    {
        startServer({ { "maxAge", 5999 }, { "encoding", "ISO-8859-1" } });
        const ParsedAnswer answer = fetch(get("/CorvaneCast.txt"));
        QCOMPARE(answer.head,
            QByteArray("HTTP/1.1 200 OK\r\nCache-Control: max-age=5\r\n"
                       "Content-Type: text/plain; charset=ISO-8859-1\r\n")
                + kChunked);
    }

    // This program runs without a GUI application, so there is no screen to capture. The request
    // must end in an error answer instead of a crash or a silent close.
    void screenWithoutGuiIsAnError()
    {
        startServer();
        QTest::ignoreMessage(QtWarningMsg, "StaticFileController: cannot capture the screen");
        const QByteArray answer = "HTTP/1.1 500 internal server error\r\nContent-Length: 25\r\n\r\n"
                                  "500 internal server error";
        QCOMPARE(fetchRaw(get("/screencapture"), answer.size()), answer);
    }
};

QTEST_GUILESS_MAIN(TestStaticFileController)
#include "test_staticfilecontroller.moc"
