/*
 * Exercises ReceiverScreenshot against a scripted box on the loopback network, whose HTTP answer
 * can be given another status or body, cut into pieces, held back or sent without a length. A test
 * starts a request, waits for resultReady or for bytes to come in, then checks the files in the
 * screenshot folder and lines in the captured log. One box and one log serve the whole run, so
 * init() restores the default answer and deletes the folder, and exact log checks compare with a
 * count taken beforehand.
 */
#include "BoxScreenCapture.h"
#include "LogCapture.h"
#include "ReceiverBox.h"
#include "ReceiverScreenshot.h"
#include "ScreenshotPictures.h"
#include "TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

using corvane::test::waitUntil;

namespace {

QStringList savedFiles()
{
    return QDir(ReceiverScreenshot::folder()).entryList(QDir::Files, QDir::Name);
}

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// with the picture expected.
QByteArray fileBytes(const QString &name)
{
    QFile file(ReceiverScreenshot::folder() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReceiverScreenshot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savesThePictureAsAPngFile();
    void twoInOneSecondGoToTwoWholeFiles();
    void bodySize_data();
    void bodySize();
    void nonSuccessStatusIsAFailure_data();
    void nonSuccessStatusIsAFailure();
    void noAnswerFailsAfterFiveSeconds();
    void refusedConnectionFailsOnce();
    void cancelEndsAtTheNextPieceQuietly();
    void cancelAfterTheWholeAnswerStillSaves();
    void replacedRequestNoLongerActs();

private:
    // Runs one screenshot to its end; the result, or -1 when none came.
    int takeOne(ReceiverScreenshot &screenshot);

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<ReceiverBox> m_box;
};

void TestReceiverScreenshot::initTestCase()
{
    corvane::test::initTestApplication();
    m_log = std::make_unique<LogCapture>();
    m_box = std::make_unique<ReceiverBox>();
    QVERIFY(m_box->screenCapture()->listen());
}

void TestReceiverScreenshot::init()
{
    // Tests count the files and expect a first name without a suffix, so nothing may be left over
    // from the test before.
    QDir(ReceiverScreenshot::folder()).removeRecursively();
    m_box->screenCapture()->setAnswer(200, screenshot_pictures::png(64, 48, 1));
    m_box->screenCapture()->setPieces(0, 0);
    m_box->screenCapture()->setSilent(false);
    m_box->screenCapture()->setWithoutLength(false);
}

void TestReceiverScreenshot::cleanup()
{
    // Runs after failed tests too, so a slow or silent answer that is still open does not reach
    // into the next test.
    m_box->screenCapture()->closeConnections();
}

// Returns 1 for a saved picture, 0 for a reported failure, -1 when no result came within kWaitMs
// and -2 when the request had not ended exactly once by then. Callers compare with 1 or 0, so both
// negative values fail the test and tell the two cases apart.
int TestReceiverScreenshot::takeOne(ReceiverScreenshot &screenshot)
{
    // Both spies must exist before the request starts, since a spy records only what is emitted
    // after its construction.
    QSignalSpy results(&screenshot, &ReceiverScreenshot::resultReady);
    QSignalSpy ended(&screenshot, &ReceiverScreenshot::ended);
    screenshot.takeScreenshot(m_box->address().toString());
    if (!results.wait(corvane::test::kWaitMs))
        return -1;
    if (ended.count() != 1 || screenshot.isRunning())
        return -2;
    return results.first().at(0).toBool() ? 1 : 0;
}

void TestReceiverScreenshot::savesThePictureAsAPngFile()
{
    const QByteArray body = screenshot_pictures::png(80, 60, 7);
    m_box->screenCapture()->setAnswer(200, body);
    QVERIFY(!QDir(ReceiverScreenshot::folder()).exists());
    ReceiverScreenshot screenshot(nullptr);
    QCOMPARE(takeOne(screenshot), 1);

    QVERIFY(m_box->screenCapture()->requests().last().startsWith("GET /remote/screencapture HTTP/1.1\r\n"));
    QVERIFY(m_box->screenCapture()->requests().last().contains("Host: 127.0.0.2:8000\r\n"));
    QCOMPARE(ReceiverScreenshot::folder(), QDir::homePath() + QStringLiteral("/Desktop/Corvane Cast"));
    const QStringList files = savedFiles();
    QCOMPARE(files, QStringList { screenshot.screenshotName() });
    // Four digits and five pairs with dashes between them, and no suffix, because the folder was
    // empty before this save.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}\\.png$"))
                .match(files.first())
                .hasMatch());
    // The file has to be the body byte for byte; a picture decoded and encoded again could differ.
    QCOMPARE(fileBytes(files.first()), body);
    QImage saved;
    QVERIFY(saved.loadFromData(fileBytes(files.first()), "PNG"));
    QCOMPARE(saved.size(), QSize(80, 60));
    QVERIFY(m_log->count(QStringLiteral("save ScreenShot success")) >= 1);
}

void TestReceiverScreenshot::twoInOneSecondGoToTwoWholeFiles()
{
    const QByteArray first = screenshot_pictures::png(64, 48, 2);
    const QByteArray second = screenshot_pictures::png(64, 48, 3);
    ReceiverScreenshot screenshot(nullptr);
    m_box->screenCapture()->setAnswer(200, first);
    QCOMPARE(takeOne(screenshot), 1);
    const QString firstName = screenshot.screenshotName();
    m_box->screenCapture()->setAnswer(200, second);
    QCOMPARE(takeOne(screenshot), 1);
    const QString secondName = screenshot.screenshotName();
    QVERIFY(firstName != secondName);
    QCOMPARE(fileBytes(firstName), first);
    QCOMPARE(fileBytes(secondName), second);
    // The time stamp is 19 characters long: 14 digits and 5 dashes. Equal stamps mean that both
    // saves fell into one second, and then the second name gets -2 before .png. If the clock moved
    // on in between, the names differ by themselves and there is no suffix to check.
    if (secondName.left(19) == firstName.left(19))
        QCOMPARE(secondName, firstName.left(19) + QStringLiteral("-2.png"));
}

void TestReceiverScreenshot::bodySize_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty") << 0 << false;
    // The limit lies between this row and the next: a body has to be longer than 1024 bytes to be
    // saved.
    QTest::newRow("1024 bytes") << 1024 << false;
    QTest::newRow("1025 bytes") << 1025 << true;
}

void TestReceiverScreenshot::bodySize()
{
    QFETCH(int, bytes);
    QFETCH(bool, saved);
    // left() returns the whole array when asked for more than it holds, so the picture has to
    // encode to at least 1025 bytes for the last row to be what it says.
    m_box->screenCapture()->setAnswer(200, screenshot_pictures::png(200, 200, 4).left(bytes));
    const int errors = m_log->count(QStringLiteral("save ScreenShot error"));
    ReceiverScreenshot screenshot(nullptr);
    QCOMPARE(takeOne(screenshot), saved ? 1 : 0);
    QCOMPARE(savedFiles().size(), saved ? 1 : 0);
    QCOMPARE(m_log->count(QStringLiteral("save ScreenShot error")), errors + (saved ? 0 : 1));
    // The folder is made all the same.
    QVERIFY(QDir(ReceiverScreenshot::folder()).exists());
}

void TestReceiverScreenshot::nonSuccessStatusIsAFailure_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("302") << 302;
    QTest::newRow("404") << 404;
    QTest::newRow("500") << 500;
}

void TestReceiverScreenshot::nonSuccessStatusIsAFailure()
{
    QFETCH(int, status);
    m_box->screenCapture()->setAnswer(status, screenshot_pictures::png(64, 48, 5));
    ReceiverScreenshot screenshot(nullptr);
    QCOMPARE(takeOne(screenshot), 0);
    QVERIFY(savedFiles().isEmpty());
}

void TestReceiverScreenshot::noAnswerFailsAfterFiveSeconds()
{
    m_box->screenCapture()->setSilent(true);
    ReceiverScreenshot screenshot(nullptr);
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(takeOne(screenshot), 0);
    // The time-out is 5000 ms; the check allows 100 ms early and 2500 ms late. kWaitMs has to be
    // longer than the time-out, or takeOne() would give up first and return -1.
    QVERIFY2(elapsed.elapsed() >= 4900 && elapsed.elapsed() <= 7500, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(m_log->count(QStringLiteral("reply timeout,screen shot failed")) >= 1);
    QVERIFY(savedFiles().isEmpty());
}

void TestReceiverScreenshot::refusedConnectionFailsOnce()
{
    // listen() is not called on this box, so nothing accepts the connection and it is refused.
    ReceiverBox closedBox(QHostAddress(QStringLiteral("127.0.0.3")));
    ReceiverScreenshot screenshot(nullptr);
    QSignalSpy results(&screenshot, &ReceiverScreenshot::resultReady);
    screenshot.takeScreenshot(closedBox.address().toString());
    QVERIFY(results.wait(corvane::test::kWaitMs));
    // takeOne() would return at the first result; this extra wait lets a second one show up.
    QTest::qWait(300);
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.first().at(0).toBool(), false);
    QVERIFY(m_log->count(QStringLiteral("request be reject by server!")) >= 1);
}

void TestReceiverScreenshot::cancelEndsAtTheNextPieceQuietly()
{
    BoxScreenCapture *box = m_box->screenCapture();
    box->setAnswer(200, screenshot_pictures::png(200, 200, 6));
    // Sending in pieces leaves a gap in the middle of the body for cancel() to fall into.
    box->setPieces(4096, 150);
    ReceiverScreenshot screenshot(nullptr);
    QSignalSpy results(&screenshot, &ReceiverScreenshot::resultReady);
    QSignalSpy ended(&screenshot, &ReceiverScreenshot::ended);
    screenshot.takeScreenshot(m_box->address().toString());
    QVERIFY(waitUntil([&] { return screenshot.receivedBytes() > 0; }, corvane::test::kWaitMs));
    const int cancels = m_log->count(QStringLiteral("cancel screenshot by user"));
    screenshot.cancel();
    // Pending until the next piece comes, which ends it and takes the connection along: the
    // box's writes stop before the body's end.
    QVERIFY(screenshot.isRunning());
    QVERIFY(m_log->waitFor(QStringLiteral("cancel screenshot by user"), corvane::test::kWaitMs));
    QCOMPARE(m_log->count(QStringLiteral("cancel screenshot by user")), cancels + 1);
    QVERIFY(!screenshot.isRunning());
    QVERIFY(waitUntil([&] { return !box->hasClient(); }, corvane::test::kWaitMs));
    // Nothing follows, not even the time-out.
    QTest::qWait(5500);
    // The wait went past the five-second time-out. A cancelled request emits neither resultReady
    // nor ended, so code that cancels must not wait for either signal.
    QCOMPARE(results.count(), 0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(savedFiles().isEmpty());
}

void TestReceiverScreenshot::cancelAfterTheWholeAnswerStillSaves()
{
    BoxScreenCapture *box = m_box->screenCapture();
    const QByteArray body = screenshot_pictures::png(120, 90, 10);
    box->setAnswer(200, body);
    // Without a length the answer is over only when the box closes: the body is all in first.
    box->setWithoutLength(true);
    const int cancels = m_log->count(QStringLiteral("cancel screenshot by user"));
    ReceiverScreenshot screenshot(nullptr);
    QSignalSpy results(&screenshot, &ReceiverScreenshot::resultReady);
    screenshot.takeScreenshot(m_box->address().toString());
    QVERIFY(waitUntil([&] { return screenshot.receivedBytes() == body.size(); }, corvane::test::kWaitMs));
    // A cancel takes effect when the next piece arrives. Here no more comes, so the close ends the
    // answer normally, the file is saved and the cancel line stays out of the log.
    screenshot.cancel();
    QVERIFY(screenshot.isRunning());
    box->closeConnections();
    QVERIFY(results.wait(corvane::test::kWaitMs));
    QCOMPARE(results.first().at(0).toBool(), true);
    QVERIFY(!screenshot.isRunning());
    QCOMPARE(savedFiles(), QStringList { screenshot.screenshotName() });
    QCOMPARE(fileBytes(savedFiles().first()), body);
    QCOMPARE(m_log->count(QStringLiteral("cancel screenshot by user")), cancels);
}

void TestReceiverScreenshot::replacedRequestNoLongerActs()
{
    BoxScreenCapture *box = m_box->screenCapture();
    const QByteArray slow = screenshot_pictures::png(200, 200, 8);
    box->setAnswer(200, slow);
    // Slow enough that the first answer is still under way when the second request starts.
    box->setPieces(2048, 200);
    ReceiverScreenshot screenshot(nullptr);
    QSignalSpy results(&screenshot, &ReceiverScreenshot::resultReady);
    screenshot.takeScreenshot(m_box->address().toString());
    QVERIFY(m_log->waitFor(QStringLiteral("------enter do process ready read-------"), corvane::test::kWaitMs));

    const QByteArray quick = screenshot_pictures::png(64, 48, 9);
    box->setAnswer(200, quick);
    box->setPieces(0, 0);
    screenshot.takeScreenshot(m_box->address().toString());
    QVERIFY(results.wait(corvane::test::kWaitMs));
    // Waits beyond the first request's time-out: neither its remaining data nor its timer may add
    // a second result or file, or change the file of the new request.
    QTest::qWait(6000);
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.first().at(0).toBool(), true);
    QCOMPARE(savedFiles().size(), 1);
    QCOMPARE(fileBytes(savedFiles().first()), quick);
}

QTEST_MAIN(TestReceiverScreenshot)
#include "test_receiver_screenshot.moc"
