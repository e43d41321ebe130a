/*
 * Drives the picture preview window against a scripted box: the box answers each pull with a
 * chosen picture, and the tests read back the size and centre colour of the label's pixmap. Every
 * test gets a new box and a new window, while the log capture lives for the whole run. Most checks
 * have to wait, because a new answer shows only after the next pull.
 */
#include "PreviewFixture.h"
#include "ScreenShotToastWidget.h"
#include "ScreenshotPictures.h"
#include "desktop_eventhelper.h"
#include "desktop_preview.h"
#include "desktop_preview_menubar.h"

#include <QDesktopWidget>
#include <QLabel>
#include <QtTest>

using namespace preview_fixture;

namespace {
// One flat colour lets a single pixel tell which picture is on show.
QImage solid(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A label without a pixmap gives an empty size, so waiting for a real size also waits for the
// first picture.
QSize shownSize(const desktop_preview &window)
{
    const QPixmap *pixmap = window.pictureLabel()->pixmap();
    return pixmap ? pixmap->size() : QSize();
}

// Reads the centre pixel. With no picture it returns an invalid colour, which equals none of the
// expected ones.
QColor shownColor(const desktop_preview &window)
{
    const QPixmap *pixmap = window.pictureLabel()->pixmap();
    if (!pixmap || pixmap->isNull())
        return {};
    return pixmap->toImage().pixelColor(pixmap->width() / 2, pixmap->height() / 2);
}
} // namespace

// The picture preview window against the scripted box: pulled pictures shown at the window's
// picture size, the command channel without any mirror request, and the loader's life.
class TestPicturePreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsPulledPictures();
    void keepsTheLastPictureIntoTheNextRun();
    void rotationReshapesTheWindow();
    void destroyedWindowStopsItsLoaderAndChannel();
    void screenshotNoticeHigherUntilResized();

private:
    // Replaces the box's standing answer, so pulls from now on get this picture, split into three
    // fragments.
    void answerWith(const QImage &picture, const char *format)
    {
        m_box->picturePull()->setAnswer(BoxPicturePull::fragments(screenshot_pictures::encoded(picture, format), 3));
    }
    QByteArray received() const { return m_box->commandChannel().allReceived(); }

    // Kept across tests, unlike the box and window, so a message logged by an earlier test can
    // still be in the count.
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<desktop_preview> m_window;
};

void TestPicturePreview::initTestCase()
{
    m_log = std::make_unique<LogCapture>();
}

void TestPicturePreview::init()
{
    m_box = makeBox();
    m_window = std::make_unique<desktop_preview>();
}

void TestPicturePreview::cleanup()
{
    // The window goes first, while the box it talks to still exists.
    m_window.reset();
    m_box.reset();
}

void TestPicturePreview::showsPulledPictures()
{
    QCOMPARE(m_window->size(), QSize(802, 602));
    QCOMPARE(m_window->viewSize(), QSize(802, 562));
    answerWith(solid(1280, 720, Qt::green), "JPEG");
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(m_window->isPreviewStarted());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Wider than the window's picture area: shrunk to it, the aspect ratio not kept.
    QTRY_COMPARE_WITH_TIMEOUT(shownSize(*m_window), QSize(802, 562), corvane::test::kWaitMs);
    // JPEG is lossy, so only the green channel is checked; the tests that compare whole colours
    // use PNG.
    QCOMPARE(shownColor(*m_window).green(), 255);

    // Narrower: shown as it came.
    answerWith(solid(640, 360, Qt::blue), "PNG");
    QTRY_COMPARE_WITH_TIMEOUT(shownSize(*m_window), QSize(640, 360), corvane::test::kWaitMs);
    // Bytes that are no picture leave the label alone.
    m_box->picturePull()->setAnswer(BoxPicturePull::fragments(QByteArray(3000, 'x'), 3));
    // Long enough for several pulls of the bad bytes, so an unchanged label means they were
    // rejected and not merely late.
    QTest::qWait(600);
    QCOMPARE(shownSize(*m_window), QSize(640, 360));

    // Minimised still counts as started.
    m_window->on_btn_win_min_clicked();
    QVERIFY(m_window->isPreviewStarted());
    // The channel carries the presenter's input, never a mirror request.
    button(m_window->menubar(), "btnHome")->click();
    m_window->stopPreview();
    QVERIFY(!m_window->isPreviewStarted());
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->eventHelper());
    // Compares everything the channel received, so any extra message would fail. It retries
    // because the bytes may arrive after the preview has stopped.
    QTRY_COMPARE_WITH_TIMEOUT(received(), QByteArray("KEYEVENT\r\n3\r\n"), corvane::test::kWaitMs);
    QCOMPARE(m_log->count(QStringLiteral("desktop_preview::stopPreview")), 1);
}

void TestPicturePreview::keepsTheLastPictureIntoTheNextRun()
{
    answerWith(solid(320, 200, Qt::red), "PNG");
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QTRY_COMPARE_WITH_TIMEOUT(shownSize(*m_window), QSize(320, 200), corvane::test::kWaitMs);
    // Closing the window ends the preview, as stopPreview() does, but the label keeps its pixmap.
    m_window->close();
    QVERIFY(!m_window->isPreviewStarted());
    QCOMPARE(shownColor(*m_window), QColor(Qt::red));

    // With no answer to pull, whatever the label shows after the restart must come from the
    // previous run.
    m_box->picturePull()->setAnswer({});
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QTest::qWait(400);
    QCOMPARE(shownColor(*m_window), QColor(Qt::red));
    answerWith(solid(320, 200, Qt::yellow), "PNG");
    QTRY_COMPARE_WITH_TIMEOUT(shownColor(*m_window), QColor(Qt::yellow), corvane::test::kWaitMs);
}

// A receiver turned during the preview gets a portrait window at once and again a second
// later, and the pictures follow its size.
void TestPicturePreview::rotationReshapesTheWindow()
{
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    const QRect screen = QApplication::desktop()->screenGeometry(0);
    // On a screen 1080 high, h is 980 and the width below is 980 * 9 / 16 = 551, unless the
    // minimum width is larger.
    const int h = screen.height() - 100;
    // A screen too low for a portrait window of the minimum width gets that width.
    const int w = qMax(h * 9 / 16, m_window->minimumWidth());
    m_window->resetServerRotation(90);
    QCOMPARE(m_window->size(), QSize(w, h));
    QCOMPARE(m_window->viewSize(), QSize(w, h - 40));
    // Moves the window off its new size so that the second, delayed reshaping becomes visible;
    // without this the wait below would pass at once.
    m_window->resize(500, 400);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), QSize(w, h), corvane::test::kWaitMs);
    // The size was applied twice but logged once.
    QCOMPARE(m_log->count(QStringLiteral("desktop_preview::resetServerRotation")), 1);

    m_window->resetServerRotation(180);
    QCOMPARE(m_window->size(), QSize(802, 602));
    QCOMPARE(m_window->viewSize(), QSize(802, 562));
}

void TestPicturePreview::destroyedWindowStopsItsLoaderAndChannel()
{
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(m_box->picturePull()->waitForRequests(2, corvane::test::kWaitMs));
    // Taken as a baseline, since earlier tests have ended such threads too.
    const int ended = m_log->count(QStringLiteral("desktop_event thread exit."));
    m_window.reset();
    // Checked without waiting: the thread must already have finished when the destructor returns.
    QCOMPARE(m_log->count(QStringLiteral("desktop_event thread exit.")), ended + 1);
    const int requests = m_box->picturePull()->requests().size();
    QTest::qWait(600);
    // One more request is allowed, as it may have been under way when the window was destroyed.
    QVERIFY(m_box->picturePull()->requests().size() <= requests + 1);
}

void TestPicturePreview::screenshotNoticeHigherUntilResized()
{
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The body is well above the 1024 bytes a screenshot must exceed, so the 404 status has to be
    // what makes it fail.
    m_box->screenCapture()->setAnswer(404, QByteArray(4096, 'p'));
    button(m_window->menubar(), "btnScreenshot")->click();
    ScreenShotToastWidget *failed = m_window->toastFailed();
    QTRY_VERIFY_WITH_TIMEOUT(failed->isVisible(), corvane::test::kWaitMs);
    const int x = (m_window->width() - failed->width()) / 2;
    QCOMPARE(failed->pos(), QPoint(x, m_window->height() - failed->height() - 96));
    // The window grows by 20 and the bottom margin shrinks from 96 to 76, so the notice moves down
    // by 40: for a height of 602, from 506 to 546 less its own height.
    m_window->resize(m_window->width(), m_window->height() + 20);
    QTRY_COMPARE(failed->pos(), QPoint(x, m_window->height() - failed->height() - 76));
}

int main(int argc, char **argv)
{
    // Has to run before the QApplication is constructed, which is why this test has its own main()
    // instead of QTEST_MAIN.
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestPicturePreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_picture_preview.moc"
