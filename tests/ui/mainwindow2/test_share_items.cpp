// Sharing a file with the receiver: the MIME table, the two command-channel lines, the
// web server that hands out exactly the announced file to exactly its receiver until it is
// withdrawn, and the port search.
#include "BoxCommandChannel.h"
#include "BoxSharedFile.h"
#include "BoxThread.h"
#include "LogCapture.h"
#include "ShareItemsSender.h"
#include "ShareMimeTypes.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane::test;

namespace {

const QHostAddress kPc(QStringLiteral("127.0.0.1"));
const QHostAddress kBox(QStringLiteral("127.0.0.2"));
// Another machine on the same network.
const QHostAddress kStranger(QStringLiteral("127.0.0.3"));

// The box's own request for the file.
BoxSharedFile::HttpAnswer boxFetches(int port, const QByteArray &target, const QByteArray &method = "GET")
{
    return BoxSharedFile::fetchFrom(kBox, kPc, port, target, method);
}

// Builds content in which a lost, repeated or swapped block shows up. Since 7 is odd, i * 7 runs
// through all 256 byte values in each block of 256, and i / 256 shifts the next block by one:
// index 0 gives 0, index 1 gives 7, and index 256 gives 1793 & 0xff = 1 instead of 0 again.
QByteArray everyByteValue(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
    return bytes;
}

// Returns the full path, or a null string when the file can't be opened or takes fewer bytes than
// given. The QFile is closed on return, so the content is on disk before a path is shared.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Times at which the box's command channel first held each of the two lines.
struct LineTimes {
    // Guards the two times: the slot installed by watchLines() writes them while the test polls
    // them.
    QMutex mutex;
    QElapsedTimer clock;
    // -1 means the line has not been seen yet. A time of 0 ms is valid, so the checks compare with
    // 0 and not for truth.
    qint64 authMs = -1;
    qint64 openMs = -1;
};

// Starts the clock, then opens the box's command channel and hooks into its data, all before the
// sender exists, so that no line can arrive unobserved.
void watchLines(BoxThread &box, LineTimes &times)
{
    times.clock.start();
    box.call([&times](ReceiverBox &b) {
        BoxCommandChannel &channel = b.commandChannel();
        channel.listen();
        QObject::connect(&channel, &BoxCommandChannel::received, &channel, [&times, &channel] {
            // Searches everything received so far instead of the latest chunk, so a line split
            // over two reads is still found. The < 0 tests keep the first sighting, because later
            // data still contains the same text.
            const QByteArray all = channel.allReceived();
            QMutexLocker lock(&times.mutex);
            if (times.authMs < 0 && all.contains("auth\r\n"))
                times.authMs = times.clock.elapsed();
            if (times.openMs < 0 && all.contains("Openfile\r\n"))
                times.openMs = times.clock.elapsed();
        });
    });
}

QByteArray boxReceived(BoxThread &box)
{
    return box.call([](ReceiverBox &b) { return b.commandChannel().allReceived(); });
}

} // namespace

// Each test builds its own sender, box and temporary folder, but the ports are fixed: 8989, 8990
// and 65535 must be free at the start, so two runs at once on one machine disturb each other.
class TestShareItems : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestApplication(); }

    void mimeTypes_data();
    void mimeTypes();
    void openFileLine_data();
    void openFileLine();
    void authLine();
    void boxFetchesExactlyTheAnnouncedFile();
    void withdrawnOrReplacedFileIsServedToNobody();
    void nextFreePortIsAnnounced();
    void noFreePortUpTo65535SendsNothing();
    void receiverWithoutCommandChannelGetsNothing();
};

void TestShareItems::mimeTypes_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("mimeType");
    // "ts" is also the end of "dts", and "c" in the next row the end of "flac". A lookup that
    // searched for the suffix inside a longer text could return the wrong type for both.
    QTest::newRow("ts is not dts") << "ts" << "video/mp2ts";
    QTest::newRow("c is not flac") << "c" << "text/plain";
    QTest::newRow("capitals") << "TXT" << "text/plain";
    QTest::newRow("mkv") << "mkv" << "video/*";
    // An unknown suffix gives an empty string and no fallback type. openFileLine() then leaves the
    // type's place between the two blanks empty.
    QTest::newRow("unknown") << "exe" << "";
    QTest::newRow("empty") << "" << "";
    // For the rows named "first", the expected type is the one from the earliest table row for
    // that suffix, so reordering the table can change the answer.
    QTest::newRow("first m3u row") << "m3u" << "audio/x-mpegurl";
    QTest::newRow("first m3u8 row") << "m3u8" << "application/vnd.apple.mpegurl";
    QTest::newRow("first aac row") << "aac" << "audio/aac";
    QTest::newRow("first mp2 row") << "mp2" << "audio/cedara";
    QTest::newRow("mp3") << "mp3" << "audio/x-mpeg";
    QTest::newRow("mp4") << "mp4" << "video/mp4";
    QTest::newRow("pptx") << "pptx" << "application/vnd.ms-powerpoint";
    QTest::newRow("docx") << "docx" << "application/msword";
    QTest::newRow("xlsx") << "xlsx" << "application/msexcel";
    QTest::newRow("pdf") << "pdf" << "application/pdf";
    QTest::newRow("jpg") << "jpg" << "image/jpeg";
    QTest::newRow("png") << "png" << "image/png";
    QTest::newRow("webp") << "webp" << "image/webp";
    QTest::newRow("3gpp2") << "3gpp2" << "video/3gpp2";
    QTest::newRow("z") << "z" << "application/x-compress";
    QTest::newRow("mpc") << "mpc" << "application/vnd.mpohun.certificate";
    // The dot and the star must be taken literally. Treated as a pattern, either could match some
    // row and give a type.
    QTest::newRow("dot only") << "." << "";
    QTest::newRow("star") << "*" << "";
}

void TestShareItems::mimeTypes()
{
    QFETCH(QString, suffix);
    QFETCH(QString, mimeType);
    QCOMPARE(mimeTypeForExtension(suffix), mimeType);
}

void TestShareItems::openFileLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("line");
    // The line is built from a literal slash, the percent-encoded path, a blank, the type, a blank
    // and CRLF. The path's own slashes are encoded too, so "/home/u/a.pdf" becomes
    // "/%2Fhome%2Fu%2Fa.pdf" and is a single path segment.
    QTest::newRow("plain") << "/home/u/a.pdf" << "application/pdf"
                           << QByteArray("Openfile\r\nOpen /%2Fhome%2Fu%2Fa.pdf application/pdf \r\n");
    // With no type both blanks stay, so the line keeps its number of separators.
    QTest::newRow("no suffix: two blanks") << "/tmp/README" << ""
                                           << QByteArray("Openfile\r\nOpen /%2Ftmp%2FREADME  \r\n");
    // Letters, digits and - . _ ~ are the unreserved characters of URLs and stay as they are; only
    // the slashes change here.
    QTest::newRow("unreserved kept") << "/a-b_c.d~e/F9" << "" << QByteArray("Openfile\r\nOpen /%2Fa-b_c.d~e%2FF9  \r\n");
    // A blank must become %20, because a bare one would end the path field. The percent sign
    // itself becomes %25, otherwise decoding would read it as the start of an escape.
    QTest::newRow("blanks and signs") << "/x y/a+b&c%.txt" << "text/plain"
                                      << QByteArray("Openfile\r\nOpen /%2Fx%20y%2Fa%2Bb%26c%25.txt text/plain \r\n");
    // Encoding works on UTF-8 bytes, not on characters: each of the two Chinese characters gives
    // three escapes, and é gives two, %C3%A9.
    QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("/文件/é.png") << "image/png"
                                        << QByteArray("Openfile\r\nOpen /%2F%E6%96%87%E4%BB%B6%2F%C3%A9.png image/png \r\n");
    // This path has no leading slash, so the drive letter follows the literal slash directly, and
    // the colon becomes %3A.
    QTest::newRow("drive letter") << "C:/Users/a.mp4" << "video/mp4"
                                  << QByteArray("Openfile\r\nOpen /C%3A%2FUsers%2Fa.mp4 video/mp4 \r\n");
}

void TestShareItems::openFileLine()
{
    QFETCH(QString, path);
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, line);
    QCOMPARE(ShareItemsSender::openFileLine(path, mimeType), line);
}

void TestShareItems::authLine()
{
    // The port travels in this line and not in the open request. The empty line at the end closes
    // it, and "Openfile" follows straight after in the stream.
    QCOMPARE(ShareItemsSender::authLine(8989), QByteArray("auth\r\ntest 8989 Plovex \r\n\r\n"));
}

void TestShareItems::boxFetchesExactlyTheAnnouncedFile()
{
    QTemporaryDir dir;
    // 3 MiB + 17 = 3145745 bytes: too much for one small write, and the odd 17 bytes leave a
    // partial last block that a transfer in fixed chunks has to deliver as well.
    const QByteArray content = everyByteValue(3 * 1024 * 1024 + 17);
    // The blank and the é make the path go through encoding by the sender and decoding by the box,
    // so the comparison of paths below covers both directions.
    const QString shared = writeFile(dir, QString::fromUtf8("shared é.mp4"), content);
    const QString other = writeFile(dir, "other.txt", "not for the receiver");
    QVERIFY(!shared.isEmpty() && !other.isEmpty());

    BoxThread box;
    LineTimes times;
    watchLines(box, times);
    ShareItemsSender sender;
    // The server has to be up before send(), because the authorisation line announces its port.
    QVERIFY(sender.startFileServer());
    QCOMPARE(sender.fileServerPort(), 8989);
    QVERIFY(sender.send(QStringLiteral("127.0.0.2"), QUrl::fromLocalFile(shared), "test"));

    QVERIFY(waitUntil([&] { QMutexLocker lock(&times.mutex); return times.openMs >= 0; }, kWaitMs));
    {
        QMutexLocker lock(&times.mutex);
        QVERIFY(times.authMs >= 0);
        // The receiver needs the authorisation settled before the open request: 200 ms
        // apart, less what a loaded machine may add to the box's first read.
        QVERIFY2(times.openMs - times.authMs >= 150, qPrintable(QString::number(times.openMs - times.authMs)));
    }
    // Read only after the open request was seen, so both lines have begun to arrive. The prefix
    // check below proves that nothing comes before, between or in the wrong order.
    const QByteArray received = boxReceived(box);
    QVERIFY(received.startsWith("auth\r\ntest 8989 Plovex \r\n\r\nOpenfile\r\nOpen /"));
    const BoxSharedFile::Announcement announcement = BoxSharedFile::parse(received);
    QVERIFY(announcement.valid);
    QCOMPARE(announcement.port, 8989);
    QCOMPARE(announcement.path, shared);
    QCOMPARE(announcement.mimeType, QByteArray("video/mp4"));

    const BoxSharedFile::HttpAnswer answer = boxFetches(8989, "/" + announcement.encodedPath);
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.body == content);
    QVERIFY(answer.headers.contains("video/mp4"));

    // The file is the receiver's: another machine, and the PC itself, are told it is not there.
    for (const QHostAddress &source : { kStranger, kPc }) {
        // The target is the correct one, so the source address alone decides. The body limit of
        // 1024 bytes rules out that part of the 3 MiB file comes along with the 404.
        const BoxSharedFile::HttpAnswer refusal
            = BoxSharedFile::fetchFrom(source, kPc, 8989, "/" + announcement.encodedPath);
        QVERIFY2(refusal.status == 404, qPrintable(source.toString()));
        QVERIFY2(refusal.body.size() < 1024, qPrintable(source.toString()));
    }

    // Everything else is refused: other files, folders, the root, tricks with the path,
    // other methods.
    const QList<QByteArray> refused {
        "/",
        "/" + QUrl::toPercentEncoding(other),
        "/" + QUrl::toPercentEncoding(dir.path()),
        "/" + QUrl::toPercentEncoding(dir.path() + "/"),
        "/" + QUrl::toPercentEncoding(shared + "x"),
        "/" + QUrl::toPercentEncoding(dir.path() + "/./" + QFileInfo(other).fileName()),
        "/" + QUrl::toPercentEncoding(dir.path() + "/../" + QFileInfo(dir.path()).fileName() + "/other.txt"),
        "/etc/passwd",
        "/%2Fetc%2Fpasswd",
    };
    // The targets with "/./" and "/../" lead to the existing other.txt once the path is resolved,
    // so a server that normalised and opened paths would deliver it. The body is checked as well
    // as the status, so that a 404 carrying the content fails too.
    for (const QByteArray &target : refused) {
        const BoxSharedFile::HttpAnswer refusal = boxFetches(8989, target);
        QVERIFY2(refusal.status == 404, target.constData());
        QVERIFY2(!refusal.body.contains("not for the receiver"), target.constData());
    }
    // Path and source are right here and only the method is wrong, yet the answer is the same 404.
    QCOMPARE(boxFetches(8989, "/" + announcement.encodedPath, "POST").status, 404);

    // A second share: the new file is served, the earlier one no longer; same port.
    QVERIFY(sender.startFileServer());
    // startFileServer() was called again although the server is running. It has to succeed and
    // keep port 8989, which the second announcement confirms.
    QVERIFY(sender.send(QStringLiteral("127.0.0.2"), QUrl::fromLocalFile(other), "test"));
    // Each share opens its own command connection. The connection can be counted before its lines
    // have arrived, hence the second wait, for the announced path.
    QVERIFY(waitUntil([&] { return box.call([](ReceiverBox &b) { return b.commandChannel().connections().size(); }) == 2; }, kWaitMs));
    QVERIFY(waitUntil([&] { return BoxSharedFile::parse(boxReceived(box)).path == other; }, kWaitMs));
    const BoxSharedFile::Announcement second = BoxSharedFile::parse(boxReceived(box));
    QCOMPARE(second.port, 8989);
    QCOMPARE(second.mimeType, QByteArray("text/plain"));
    QCOMPARE(boxFetches(8989, "/" + second.encodedPath).body, QByteArray("not for the receiver"));
    // The first file still exists on disk and the box is still the receiver; it is refused only
    // because the new share replaced it.
    QCOMPARE(boxFetches(8989, "/" + announcement.encodedPath).status, 404);
    QCOMPARE(BoxSharedFile::fetchFrom(kStranger, kPc, 8989, "/" + second.encodedPath).status, 404);
}

// A share ends when it is withdrawn (the session is over) and when the next share starts,
// also one the next receiver never takes: from then on its file is refused to everyone.
void TestShareItems::withdrawnOrReplacedFileIsServedToNobody()
{
    QTemporaryDir dir;
    const QString shared = writeFile(dir, "slides.pdf", "the slides");
    BoxThread box;
    box.call([](ReceiverBox &b) { b.commandChannel().listen(); });
    ShareItemsSender sender;
    QVERIFY(sender.startFileServer());
    // Built from the path and not from the announcement, so this test need not wait for the box to
    // read its lines. Like the box, it encodes the whole path as one segment.
    const QByteArray target = "/" + QUrl::toPercentEncoding(shared);

    QVERIFY(sender.send(kBox.toString(), QUrl::fromLocalFile(shared), "test"));
    // The file can be fetched as soon as send() has returned true.
    QCOMPARE(boxFetches(8989, target).body, QByteArray("the slides"));
    // Created after the first share, so the count below covers withdraw() alone.
    LogCapture log;
    sender.withdraw();
    QCOMPARE(log.count(QStringLiteral("SharedFileServer withdraws \"%1\"").arg(shared)), 1);
    QCOMPARE(boxFetches(8989, target).status, 404);

    // No new startFileServer() in between: withdraw() ends the share but leaves the server
    // listening, and the same file can be shared again.
    QVERIFY(sender.send(kBox.toString(), QUrl::fromLocalFile(shared), "test"));
    QCOMPARE(boxFetches(8989, target).status, 200);
    // Nothing listens on 127.0.0.3:8121.
    QVERIFY(!sender.send(kStranger.toString(), QUrl::fromLocalFile(shared), "test"));
    // The failed share has ended the earlier one, so the box loses its file. The next line checks
    // that the receiver which didn't take the share can't fetch it either.
    QCOMPARE(boxFetches(8989, target).status, 404);
    QCOMPARE(BoxSharedFile::fetchFrom(kStranger, kPc, 8989, target).status, 404);
}

void TestShareItems::nextFreePortIsAnnounced()
{
    // Occupies the default port for the whole test, so the search has to move on by one, from 8989
    // to 8990.
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::AnyIPv4, 8989));
    QTemporaryDir dir;
    // A name without a suffix has no MIME type, which is why the line expected below has two
    // blanks before CRLF.
    const QString shared = writeFile(dir, "notes", "plain bytes");

    BoxThread box;
    box.call([](ReceiverBox &b) { b.commandChannel().listen(); });
    ShareItemsSender sender;
    QVERIFY(sender.startFileServer());
    QCOMPARE(sender.fileServerPort(), 8990);
    QVERIFY(sender.send(QStringLiteral("127.0.0.2"), QUrl::fromLocalFile(shared), "test"));
    QVERIFY(waitUntil([&] { return BoxSharedFile::parse(boxReceived(box)).valid; }, kWaitMs));
    const BoxSharedFile::Announcement announcement = BoxSharedFile::parse(boxReceived(box));
    QCOMPARE(announcement.port, 8990);
    QVERIFY(boxReceived(box).contains("Openfile\r\nOpen /" + announcement.encodedPath + "  \r\n"));
    QCOMPARE(boxFetches(8990, "/" + announcement.encodedPath).body, QByteArray("plain bytes"));
}

void TestShareItems::noFreePortUpTo65535SendsNothing()
{
    QTcpServer last;
    // 65535 is the highest TCP port. With it taken, a search that starts there has nowhere to go
    // and must stop instead of wrapping round.
    QVERIFY(last.listen(QHostAddress::AnyIPv4, 65535));
    QTemporaryDir dir;
    const QString shared = writeFile(dir, "a.txt", "x");

    BoxThread box;
    box.call([](ReceiverBox &b) { b.commandChannel().listen(); });
    LogCapture log;
    ShareItemsSender sender(65535);
    QVERIFY(!sender.startFileServer());
    QCOMPARE(log.count("no free port from 65535 to 65535"), 1);
    // The number stays at 65535 although nothing is listening, so the port alone doesn't tell
    // whether the server runs; the result of startFileServer() does.
    QCOMPARE(sender.fileServerPort(), 65535);
    QVERIFY(!sender.send(QStringLiteral("127.0.0.2"), QUrl::fromLocalFile(shared), "test"));
    // Longer than the 200 ms between the two lines, so a late line would also have arrived before
    // the check for silence.
    QTest::qWait(300);
    QCOMPARE(boxReceived(box), QByteArray());

    // Once the port is free again, the next share finds it.
    last.close();
    QVERIFY(sender.startFileServer());
    QCOMPARE(sender.fileServerPort(), 65535);
}

void TestShareItems::receiverWithoutCommandChannelGetsNothing()
{
    QTemporaryDir dir;
    const QString shared = writeFile(dir, "a.txt", "x");
    ShareItemsSender sender;
    // The server starts normally, so the failure of send() below comes from the command connection
    // and not from the port search.
    QVERIFY(sender.startFileServer());
    // Nothing listens on 127.0.0.3:8121.
    QVERIFY(!sender.send(QStringLiteral("127.0.0.3"), QUrl::fromLocalFile(shared), "test"));
}

QTEST_GUILESS_MAIN(TestShareItems)
#include "test_share_items.moc"
