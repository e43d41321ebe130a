/*
 * Runs three viewer windows, two for video and one for still pictures, against a scripted box and
 * checks what they send, show and log. The video viewers use a command channel: a start, later a
 * stop on the same connection, or a new connection when the video fails to load in time. The
 * picture viewer sends no command and fetches pictures by repeated requests instead. init() gives
 * each test a new box, so its connections and received bytes start from nothing, while the log
 * lasts for the whole run.
 */
#include "PreviewFixture.h"
#include "ScreenshotPictures.h"
#include "VideoPreview.h"
#include "VideoPreviewServer.h"
#include "desktop_eventhelper.h"
#include "desktop_radioview.h"
#include "desktop_radioview_menubar.h"
#include "desktop_radioview_menubar_fullscreen.h"
#include "desktop_radioview_v2.h"
#include "desktop_radioview_v2_fullscreen.h"

#include <QDesktopWidget>
#include <QLabel>
#include <QtTest>

using namespace preview_fixture;

namespace {
const QByteArray kStart = "TVMirrorStart\r\n0\r\n";
const QByteArray kStop = "TVMirrorStop\r\n0\r\n";

// Collects the first argument of each emission in order of arrival, which for the menu signals is
// the button's index.
QList<int> indexes(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &arguments : spy)
        out << arguments.at(0).toInt();
    return out;
}

// RGB32 has no transparency, so transparent corners in a shown picture can only come from the
// viewer.
QImage solid(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}
} // namespace

class TestViewerWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void videoViewersStartAndStop_data();
    void videoViewersStartAndStop();
    void boxEndingStopsTheViewer();
    void loadingTimeOutsRestartThenStop();
    void destroyedViewerStopsItsChannel();
    void barClicksGoOnToTheMainWindow();
    void barSitsOnTheBottomEdge();
    void pictureViewerShowsRoundedPictures();
    void pictureViewerKeepsTheLastPicture();
    void pictureViewerRotationHints();

private:
    // Ended connections stay in the list, in the order they came, so a restart is seen as one more
    // entry. The reference points into the current box and must not be kept past the next init().
    const QList<BoxCommandChannel::Connection> &connections() const
    {
        return m_box->commandChannel().connections();
    }

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<ReceiverBox> m_box;
};

void TestViewerWindows::initTestCase()
{
    m_log = std::make_unique<LogCapture>();
}

void TestViewerWindows::cleanupTestCase()
{
    m_box.reset();
    // Done once, after the last viewer is gone and while the QApplication in main() still exists.
    VideoPreviewServer::shutdown();
}

void TestViewerWindows::init()
{
    // The old box has to go first: the assignment alone would build the new one while the old one
    // was still alive and listening.
    m_box.reset();
    m_box = makeBox();
}

void TestViewerWindows::videoViewersStartAndStop_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("full screen") << true;
    QTest::newRow("windowed") << false;
}

void TestViewerWindows::videoViewersStartAndStop()
{
    QFETCH(bool, fullScreen);
    std::unique_ptr<VideoViewerWindow> viewer;
    if (fullScreen)
        viewer = std::make_unique<desktop_radioview_v2_fullscreen>();
    else
        viewer = std::make_unique<desktop_radioview_v2>();
    // metaObject() is virtual, so this is the class behind the base pointer. The log lines begin
    // with that name, which lets one test body serve both viewers.
    const QString name = QLatin1String(viewer->metaObject()->className());

    // Stopping what never ran only switches the video off and logs.
    const int stops = m_log->count(name + QStringLiteral("::stopRadioview"));
    viewer->stopRadioview();
    QCOMPARE(m_log->count(name + QStringLiteral("::stopRadioview")), stops + 1);
    QVERIFY(!viewer->isRadioviewStarted());

    viewer->startRadioview(m_box->address().toString(), QStringLiteral("peer"));
    QVERIFY(viewer->isRadioviewStarted());
    desktop_eventhelper *channel = viewer->eventHelper();
    // A second start while running keeps the channel and sends the start command over it again,
    // hence the two starts and the single connection checked at the end.
    viewer->startRadioview(m_box->address().toString(), QString());
    QCOMPARE(viewer->eventHelper(), channel);
    // Starting and stopping leave the window's visibility alone.
    QVERIFY(!viewer->isVisible());
    viewer->setServerRotation(90);
    // On the video viewers this call leaves the rotation at 90; the picture viewer takes the new
    // value over instead.
    viewer->resetServerRotation(270);
    QCOMPARE(viewer->rotation(), 90);
    viewer->stopRadioview();
    QVERIFY(!viewer->isRadioviewStarted());
    QVERIFY(!viewer->eventHelper());
    QTRY_COMPARE(m_box->commandChannel().allReceived(), kStart + kStart + kStop);
    QCOMPARE(connections().size(), 1);
}

void TestViewerWindows::boxEndingStopsTheViewer()
{
    desktop_radioview_v2_fullscreen viewer;
    viewer.startRadioview(m_box->address().toString(), QString());
    bool startedWhenTold = false;
    // The signal is emitted inside the call below while the viewer still counts as started, so a
    // slot sees it running; by the time the call returns it is stopped. The flag begins as false,
    // so it also shows that the signal came at all.
    connect(&viewer, &desktop_radioview_v2_fullscreen::radioviewStopByServerSignal, this,
            [&] { startedWhenTold = viewer.isRadioviewStarted(); });
    viewer.videoView()->SLOT_VideoLoadingStatus(4);
    QVERIFY(startedWhenTold);
    QVERIFY(!viewer.isRadioviewStarted());
    QTRY_COMPARE(m_box->commandChannel().allReceived(), kStart + kStop);
}

// A video that never comes: the first two time-outs of a run ask again on a new channel
// 1000 ms later, the third stops the view. The count starts again with the next run.
void TestViewerWindows::loadingTimeOutsRestartThenStop()
{
    desktop_radioview_v2_fullscreen viewer;
    // With 300 ms the run goes: time-out at 300, new channel at 1300, time-out at 1600, new
    // channel at 2600, time-out at 2900 and stop. That makes three connections.
    viewer.videoView()->setLoadingTimeoutMs(300);
    QSignalSpy stopSpy(&viewer, &desktop_radioview_v2_fullscreen::radioviewStopByServerSignal);
    viewer.startRadioview(m_box->address().toString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(connections().size(), 3, corvane::test::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!viewer.isRadioviewStarted(), corvane::test::kWaitMs);
    auto received = [this] {
        QList<QByteArray> out;
        for (const BoxCommandChannel::Connection &connection : connections())
            out << connection.received;
        return out;
    };
    // Channels given up for a restart get no stop command; the last one does. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QTRY_COMPARE_WITH_TIMEOUT(received(), (QList<QByteArray> { kStart, kStart, kStart + kStop }),
                              corvane::test::kWaitMs);
    QVERIFY(m_log->count(QStringLiteral("desktop_radioview_v2_fullscreen::reconnect")) >= 3);
    // The stop after the third time-out is not the receiver's doing.
    QCOMPARE(stopSpy.count(), 0);

    viewer.startRadioview(m_box->address().toString(), QString());
    // Three old connections and two new ones make five. The fifth shows that the first time-out of
    // this run led to a restart; with the old count it would have stopped the view.
    QTRY_COMPARE_WITH_TIMEOUT(connections().size(), 5, corvane::test::kWaitMs);
    viewer.stopRadioview();
    QTRY_COMPARE_WITH_TIMEOUT(received().mid(3), (QList<QByteArray> { kStart, kStart + kStop }),
                              corvane::test::kWaitMs);
}

void TestViewerWindows::destroyedViewerStopsItsChannel()
{
    const QString ended = QStringLiteral("desktop_event thread exit.");
    const int before = m_log->count(ended);
    {
        desktop_radioview_v2_fullscreen viewer;
        viewer.startRadioview(m_box->address().toString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_box->commandChannel().allReceived(), kStart, corvane::test::kWaitMs);
    }
    // Checked without waiting, so the channel's thread has to be finished before the viewer's
    // destructor returns.
    QCOMPARE(m_log->count(ended), before + 1);
    {
        // The picture viewer's loader ends with it too.
        desktop_radioview view(nullptr);
        view.startRadioview(m_box->address().toString(), QString());
        // Two requests show that the loader is repeating, so the check that it falls quiet
        // afterwards means something.
        QVERIFY(m_box->picturePull()->waitForRequests(2, corvane::test::kWaitMs));
    }
    const int requests = m_box->picturePull()->requests().size();
    QTest::qWait(500);
    // One more request is allowed, for one already on its way when the viewer was destroyed.
    QVERIFY(m_box->picturePull()->requests().size() <= requests + 1);
}

void TestViewerWindows::barClicksGoOnToTheMainWindow()
{
    desktop_radioview_v2_fullscreen full;
    desktop_radioview_v2 windowed;
    desktop_radioview picture(nullptr);
    QSignalSpy fullSpy(&full, &desktop_radioview_v2_fullscreen::fullScreenMenuButtonClickSignal);
    QSignalSpy windowedSpy(&windowed, &desktop_radioview_v2::menuButtonClickSignal);
    QSignalSpy pictureSpy(&picture, &desktop_radioview::menuButtonClickSignal);
    for (QWidget *bar : { static_cast<QWidget *>(full.menubar()), static_cast<QWidget *>(windowed.menubar()),
                          static_cast<QWidget *>(picture.menubar()) }) {
        button(bar, "btn_voice")->click();
        button(bar, "btn_close")->click();
    }
    button(full.menubar(), "btn_normal_screen")->click();
    button(windowed.menubar(), "btn_full_screen")->click();
    button(picture.menubar(), "btn_full_screen")->click();
    // Voice is 1, close is 3 and the switch between window and full screen is 0, the same on all
    // three bars.
    QCOMPARE(indexes(fullSpy), (QList<int> { 1, 3, 0 }));
    QCOMPARE(indexes(windowedSpy), (QList<int> { 1, 3, 0 }));
    QCOMPARE(indexes(pictureSpy), (QList<int> { 1, 3, 0 }));
    QVERIFY(m_log->count(QStringLiteral("radio view menu clicked ")) >= 9);
}

void TestViewerWindows::barSitsOnTheBottomEdge()
{
    desktop_radioview_v2_fullscreen full;
    desktop_radioview picture(nullptr);
    const int screenWidth = QApplication::desktop()->screenGeometry(0).width();
    QCOMPARE(full.menubar()->size(), QSize(screenWidth, 48));
    QCOMPARE(picture.menubar()->size(), QSize(528, 48));
    // isVisibleTo() disregards that the window itself is not shown yet, so the bar is hidden on
    // its own account here and has to be brought up when the window is shown.
    QVERIFY(!full.menubar()->isVisibleTo(&full));
    full.resize(800, 450);
    picture.resize(600, 340);
    full.show();
    picture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&full));
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    // The bar is 48 pixels high and follows the window's lower edge, not the screen's: 450 - 48 =
    // 402.
    QCOMPARE(full.menubar()->pos(), QPoint(0, 450 - 48));
    QVERIFY(full.menubar()->isVisible());
    QCOMPARE(full.loadingCover()->size(), QSize(800, 450));
    QCOMPARE(picture.menubar()->pos(), QPoint(0, 340 - 48));
    QVERIFY(picture.menubar()->isVisible());
    QCOMPARE(picture.viewSize(), QSize(600, 340));
}

void TestViewerWindows::pictureViewerShowsRoundedPictures()
{
    desktop_radioview view(nullptr);
    // Before the first resize the view's size is unknown: the picture is shrunk to nothing.
    view.showPicture(screenshot_pictures::encoded(solid(100, 80, Qt::red), "PNG"));
    QVERIFY(!view.pictureLabel()->pixmap() || view.pictureLabel()->pixmap()->isNull());

    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Narrower than the view: kept at its size, the corners cut round (radius 16).
    view.showPicture(screenshot_pictures::encoded(solid(200, 150, Qt::green), "PNG"));
    const QImage narrow = view.pictureLabel()->pixmap()->toImage();
    QCOMPARE(narrow.size(), QSize(200, 150));
    QCOMPARE(narrow.pixelColor(100, 75), QColor(Qt::green));
    QCOMPARE(narrow.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(narrow.pixelColor(199, 149).alpha(), 0);
    // The middle of the upper edge stays opaque, so it is the corners alone that are cut.
    QCOMPARE(narrow.pixelColor(100, 0).alpha(), 255);
    // Wider: scaled to the view's size, aspect ratio not kept.
    view.showPicture(screenshot_pictures::encoded(solid(1280, 720, Qt::blue), "JPEG"));
    // With its ratio kept, 1280 x 720 would come out as 400 x 225; it is stretched to the full
    // height instead.
    QCOMPARE(view.pictureLabel()->pixmap()->size(), QSize(400, 300));
    // Bytes that are no picture change nothing.
    view.showPicture("not a picture at all");
    QCOMPARE(view.pictureLabel()->pixmap()->size(), QSize(400, 300));
    QVERIFY(desktop_radioview::roundedPixmap(QPixmap(), 16).isNull());
}

void TestViewerWindows::pictureViewerKeepsTheLastPicture()
{
    desktop_radioview view(nullptr);
    // Wider than the 640-pixel picture, so the picture is shown unscaled and its size can be
    // compared below.
    view.resize(1000, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QByteArray png = screenshot_pictures::encoded(solid(640, 360, Qt::yellow), "PNG");
    m_box->picturePull()->setAnswer(BoxPicturePull::fragments(png, 3));
    view.startRadioview(m_box->address().toString(), QString());
    QVERIFY(view.isRadioviewStarted());
    QTRY_VERIFY_WITH_TIMEOUT(view.pictureLabel()->pixmap() && !view.pictureLabel()->pixmap()->isNull(),
                             corvane::test::kWaitMs);
    QCOMPARE(view.pictureLabel()->pixmap()->toImage().pixelColor(320, 180), QColor(Qt::yellow));
    view.stopRadioview();
    QVERIFY(!view.isRadioviewStarted());
    const int requests = m_box->picturePull()->requests().size();
    QTest::qWait(500);
    QVERIFY(m_box->picturePull()->requests().size() <= requests + 1);
    // Stopping ends the requests but leaves the last picture on the label.
    QCOMPARE(view.pictureLabel()->pixmap()->size(), QSize(640, 360));
    // The viewer sends nothing on the command channel.
    QVERIFY(connections().isEmpty());
}

void TestViewerWindows::pictureViewerRotationHints()
{
    desktop_radioview view(nullptr);
    view.resetServerRotation(90);
    QCOMPARE(view.rotation(), 90);
    // A rotation of 90 takes the maximize button away and 0 brings it back. The minimize button
    // stays through both, so a change of the flags must not drop it.
    QVERIFY(!(view.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(view.windowFlags() & Qt::WindowMinimizeButtonHint);
    view.resetServerRotation(0);
    QVERIFY(view.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(view.windowFlags() & Qt::WindowMinimizeButtonHint);
    view.setServerRotation(180);
    QCOMPARE(view.rotation(), 180);
}

// QTEST_MAIN would create the QApplication first; writing main() out puts initTestApplication()
// ahead of it, which a call from initTestCase() could not do.
int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestViewerWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_viewer_windows.moc"
