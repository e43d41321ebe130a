// Looking at the receiver's screen from the main window, against the scripted box: Mirror
// control opens the preview window on the box's screen (mirrored video or pulled
// pictures), the view tab shows the box's screen in the windowed view and plays its
// mirrored video in the full-screen view, the menu hints, the tabs, and the receiver's
// modes that allow or end both.
#include "BoxCommandChannel.h"
#include "BoxH264Encoder.h"
#include "BoxMessenger.h"
#include "BoxMirrorSource.h"
#include "BoxPicturePull.h"
#include "BoxScreenCapture.h"
#include "CorvaneMainWindow.h"
#include "LogCapture.h"
#include "MainWindowNetwork.h"
#include "MainWindowTestAccess.h"
#include "MirrorPictures.h"
#include "PreviewFixture.h"
#include "ReceiverBox.h"
#include "ScreenshotPictures.h"
#include "TestEnv.h"
#include "VideoOutputWidget.h"
#include "VideoPreview.h"
#include "VideoPreviewServer.h"
#include "desktop_preview.h"
#include "desktop_preview_menubar.h"
#include "desktop_preview_v2.h"
#include "desktop_radioview.h"
#include "desktop_radioview_menubar.h"
#include "desktop_radioview_menubar_fullscreen.h"
#include "desktop_radioview_v2_fullscreen.h"
#include "desktop_rtsp.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;
using preview_fixture::button;

namespace {

const QString kBoxIp = QStringLiteral("127.0.0.2");
const QByteArray kStart = "TVMirrorStart\r\n0\r\n";
const QByteArray kStop = "TVMirrorStop\r\n0\r\n";
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 240;

// The window's parentless windows, found among the application's top-level widgets.
template <typename Window> Window *topLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    return nullptr;
}

QByteArray png(const QImage &image)
{
    return screenshot_pictures::encoded(image, "PNG");
}

QImage shownPicture(QLabel *label)
{
    const QPixmap *pixmap = label->pixmap();
    return pixmap ? pixmap->toImage() : QImage();
}

} // namespace

class TestMainWindowViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void mirrorControlShowsTheMirroredScreen();
    void mirrorControlByMirrorMode_data();
    void mirrorControlByMirrorMode();
    void mirrorModeChangesReachThePreview();
    void rotationReachesThePreview();
    void viewTabShowsTheScreenAndMenuHints();
    void viewTabWhileMirroringStopsMirroringFirst();
    void olderReceiverGetsTheDisabledPage();
    void radioModeChangesStartAndEndTheViews();
    void receiverEndingTheVideoShowsThePlayButton();
    void sessionEndStopsPreviewAndViews();

private:
    void connectToBox(bool quesselPro, bool previewV2);
    // The box answers a mirror request: the stream set up, then frames of the picture.
    void mirrorToPc(const QImage &picture);
    void clickTab(TabChooseWidget *tab) { QTest::mousePress(tab, Qt::LeftButton); }
    int mirrorRequests() const { return m_box->commandChannel().allReceived().count(kStart); }
    Ui::CorvaneMainWindow *ui() const { return m_access->ui(); }
    desktop_radioview_v2_fullscreen *fullScreenView() const { return topLevel<desktop_radioview_v2_fullscreen>(); }

    std::unique_ptr<BoxH264Encoder> m_encoder;
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
    std::unique_ptr<LogCapture> m_log;
};

void TestMainWindowViews::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(giveNamespaceANetwork(&error), qPrintable(error));
    m_encoder = std::make_unique<BoxH264Encoder>(kVideoWidth, kVideoHeight);
    QVERIFY(m_encoder->isOpen());
}

void TestMainWindowViews::cleanupTestCase()
{
    VideoPreviewServer::shutdown();
}

void TestMainWindowViews::init()
{
    m_log = std::make_unique<LogCapture>();
    m_box = std::make_unique<ReceiverBox>(QHostAddress(kBoxIp));
    QVERIFY(m_box->messenger().listen());
    QVERIFY(m_box->commandChannel().listen());
    QVERIFY(m_box->picturePull()->isBound());
    m_box->screenCapture()->listen();
    m_window = std::make_unique<CorvaneMainWindow>();
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindowViews::cleanup()
{
    m_access.reset();
    m_window.reset();
    m_box.reset();
    m_log.reset();
}

void TestMainWindowViews::connectToBox(bool quesselPro, bool previewV2)
{
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("Box"), false, false,
                                quesselPro, false, previewV2, false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
}

void TestMainWindowViews::mirrorToPc(const QImage &picture)
{
    BoxMirrorSource &source = m_box->mirrorSource();
    QVERIFY(source.connectControl());
    QVERIFY(source.request("SETUP", "rtsp://127.0.0.1/1", 1, {}, BoxMirrorSource::streamsBody(110))
                .contains("Session: DEADBEEF"));
    QVERIFY(source.connectData());
    QByteArray stream = BoxMirrorSource::framePacket(256, m_encoder->codecConfig());
    for (int i = 0; i < 8; ++i)
        stream += BoxMirrorSource::framePacket(257, m_encoder->encode(picture, i == 0), quint64(i) << 32);
    source.sendData(stream, 1024);
}

// The video preview shows the box's mirrored screen; a second Mirror control brings the
// open window to the front and asks the box for nothing more; Mirror is refused meanwhile.
void TestMainWindowViews::mirrorControlShowsTheMirroredScreen()
{
    connectToBox(true, true);
    m_access->setModes(1, 1, -1);
    auto *preview = topLevel<desktop_preview_v2>();
    QVERIFY(preview);
    QVERIFY(!preview->isVisible());

    QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton);
    QCOMPARE(m_window->currentStatus(), int(STATUS_MIRROR_CONTROL_START));
    QVERIFY(preview->isPreviewStarted());
    QVERIFY(preview->touchEnabled());
    QCOMPARE(preview->serverIp(), kBoxIp);
    QTRY_COMPARE_WITH_TIMEOUT(mirrorRequests(), 1, kWaitMs);
    const QImage picture =
        mirror_pictures::quadrants(kVideoWidth, kVideoHeight, Qt::red, Qt::green, Qt::blue, Qt::white);
    mirrorToPc(picture);
    QTRY_VERIFY_WITH_TIMEOUT(mirror_pictures::showsQuadrants(preview->videoView()->output()->currentImage(), Qt::red,
                                                             Qt::green, Qt::blue, Qt::white),
                             kWaitMs);
    QTRY_VERIFY(preview->loadingCover()->isHidden());

    m_window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), preview);
    QVERIFY(preview->isPreviewStarted());
    QTest::qWait(500);
    QCOMPARE(mirrorRequests(), 1);

    QTest::mouseClick(ui()->btn_mirror, Qt::LeftButton);
    QCOMPARE(m_access->visibleNotices(), QStringList { QStringLiteral("MirrorContradictToastDialog") });
    QVERIFY(!m_access->isMirroring());

    // The view tab ends the preview before the views start.
    m_access->setModes(1, 1, 1);
    clickTab(ui()->widget_choose_view);
    QVERIFY(!preview->isPreviewStarted());
    QTRY_COMPARE_WITH_TIMEOUT(m_box->commandChannel().allReceived().count(kStop), 1, kWaitMs);
}

void TestMainWindowViews::mirrorControlByMirrorMode_data()
{
    QTest::addColumn<bool>("quesselPro");
    QTest::addColumn<int>("mirrorMode");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QString>("log");
    QTest::newRow("older receiver: started") << false << -1 << true << true << QString();
    QTest::newRow("mode 1: started, touch on") << true << 1 << true << true << QString();
    QTest::newRow("mode 2: started, touch off") << true << 2 << true << false << QString();
    QTest::newRow("mode 0: disabled") << true << 0 << false << true
                                      << QStringLiteral("Server has disabled tv mirror feature!");
    QTest::newRow("mode 3: asks first") << true << 3 << false << true
                                        << QStringLiteral("Waiting for tv mirror permission...");
    QTest::newRow("mode 4: nothing") << true << 4 << false << true << QString();
}

// The picture preview (receivers without video preview) by the receiver's mirrorMode; a
// started one shows the box's screen pulled as pictures.
void TestMainWindowViews::mirrorControlByMirrorMode()
{
    QFETCH(bool, quesselPro);
    QFETCH(int, mirrorMode);
    QFETCH(bool, started);
    QFETCH(bool, touch);
    QFETCH(QString, log);
    QImage screen(640, 360, QImage::Format_RGB32);
    screen.fill(QColor(255, 160, 0));
    m_box->picturePull()->setAnswer(BoxPicturePull::fragments(png(screen), 3));
    connectToBox(quesselPro, false);
    m_access->setModes(1, mirrorMode, -1);
    auto *preview = topLevel<desktop_preview>();
    QVERIFY(preview);

    QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton);
    QCOMPARE(preview->isPreviewStarted(), started);
    QCOMPARE(preview->touchEnabled(), touch);
    if (!log.isEmpty())
        QCOMPARE(m_log->count(log), 1);
    if (mirrorMode == 3) {
        QVERIFY(waitUntil([&] { return !m_box->messenger().linesContaining("\"requestCast\": 9").isEmpty(); },
                          kWaitMs));
        // Allowed: the preview starts, touch left as it was.
        m_box->messenger().sendLine(R"({"replyCastRequest":1})");
        QTRY_VERIFY_WITH_TIMEOUT(preview->isPreviewStarted(), kWaitMs);
        started = true;
    }
    if (started)
        QTRY_VERIFY_WITH_TIMEOUT(shownPicture(preview->pictureLabel()).pixelColor(320, 180) == QColor(255, 160, 0),
                                 kWaitMs);
    else
        QVERIFY(m_box->picturePull()->requests().isEmpty());
}

// The box changes its mirrorMode while the preview runs: 2 takes touch away and says so,
// 1 gives it back, 0 ends the preview.
void TestMainWindowViews::mirrorModeChangesReachThePreview()
{
    connectToBox(true, false);
    m_access->setModes(1, 1, -1);
    auto *preview = topLevel<desktop_preview>();
    QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton);
    QVERIFY(preview->isPreviewStarted());

    m_box->messenger().sendLine(R"({"mirrorMode":2})");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentStatus(), int(STATUS_MIRROR_MODE_CHANGED), kWaitMs);
    QVERIFY(!preview->touchEnabled());
    QVERIFY(preview->isPreviewStarted());
    m_box->messenger().sendLine(R"({"mirrorMode":1})");
    QTRY_VERIFY_WITH_TIMEOUT(preview->touchEnabled(), kWaitMs);
    m_box->messenger().sendLine(R"({"mirrorMode":0})");
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isPreviewStarted(), kWaitMs);
    QCOMPARE(m_log->count(QStringLiteral("Server has disabled tv mirror feature!")), 1);
}

// The receiver's rotation: stored until Mirror control hands it over, then applied to the
// running preview as the receiver turns; an unchanged report does nothing.
void TestMainWindowViews::rotationReachesThePreview()
{
    connectToBox(true, false);
    m_access->setModes(1, 1, -1);
    auto *preview = topLevel<desktop_preview>();
    m_box->messenger().sendLine(R"({"rotation":90})");
    QVERIFY(m_log->waitFor(QStringLiteral("dealCMD3 code: 11"), kWaitMs));
    QCOMPARE(preview->serverRotation(), 0);
    QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton);
    QCOMPARE(preview->serverRotation(), 90);

    m_box->messenger().sendLine(R"({"rotation":270})");
    QTRY_COMPARE_WITH_TIMEOUT(preview->serverRotation(), 270, kWaitMs);
    QCOMPARE(m_log->count(QStringLiteral("desktop_preview::resetServerRotation")), 1);
    m_box->messenger().sendLine(R"({"rotation":270})");
    QTRY_COMPARE_WITH_TIMEOUT(m_log->count(QStringLiteral("dealCMD3 code: 11")), 3, kWaitMs);
    QCOMPARE(m_log->count(QStringLiteral("desktop_preview::resetServerRotation")), 1);
}

// The view tab: the windowed view shows the box's screen, the full-screen view plays the
// box's mirrored video hidden until menu hint 0; hint 0 from the full-screen bar hides it
// with both views running; the close hint stops both; the play button starts them again.
void TestMainWindowViews::viewTabShowsTheScreenAndMenuHints()
{
    const QImage screen =
        mirror_pictures::quadrants(640, 360, Qt::yellow, Qt::cyan, Qt::magenta, QColor(40, 40, 40));
    m_box->picturePull()->setAnswer(BoxPicturePull::fragments(png(screen), 3));
    connectToBox(true, true);
    m_access->setModes(1, 1, 1);
    desktop_radioview_v2_fullscreen *full = fullScreenView();
    QVERIFY(full);

    clickTab(ui()->widget_choose_view);
    QVERIFY(ui()->widget_choose_view->isChecked());
    QVERIFY(!ui()->widget_choose_connect->isChecked());
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_view);
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_video);
    QVERIFY(ui()->widget_view_video->isRadioviewStarted());
    QVERIFY(full->isRadioviewStarted());
    QVERIFY(full->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(mirror_pictures::showsQuadrants(shownPicture(ui()->widget_view_video->pictureLabel()),
                                                             Qt::yellow, Qt::cyan, Qt::magenta, QColor(40, 40, 40)),
                             kWaitMs);

    QTRY_COMPARE_WITH_TIMEOUT(mirrorRequests(), 1, kWaitMs);
    const QImage video =
        mirror_pictures::quadrants(kVideoWidth, kVideoHeight, Qt::green, Qt::red, Qt::white, Qt::blue);
    mirrorToPc(video);
    QTRY_VERIFY_WITH_TIMEOUT(mirror_pictures::showsQuadrants(full->videoView()->output()->currentImage(), Qt::green,
                                                             Qt::red, Qt::white, Qt::blue),
                             kWaitMs);

    // Full screen, twice: shown full screen both times.
    for (int i = 0; i < 2; ++i) {
        m_window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
        button(ui()->widget_view_video->menubar(), "btn_full_screen")->click();
        QVERIFY(full->isVisible());
        QVERIFY(full->isFullScreen());
        QTRY_COMPARE(QApplication::activeWindow(), full);
    }
    QVERIFY(QTest::qWaitForWindowExposed(full));
    QVERIFY(mirror_pictures::showsQuadrants(full->videoView()->grab().toImage(), Qt::green, Qt::red, Qt::white,
                                            Qt::blue));
    // Voice hints are the views' own business.
    button(full->menubar(), "btn_voice")->click();
    QVERIFY(full->isVisible());
    button(full->menubar(), "btn_normal_screen")->click();
    QVERIFY(full->isHidden());
    QVERIFY(ui()->widget_view_video->isRadioviewStarted());
    QVERIFY(full->isRadioviewStarted());
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_video);

    // Close from the full-screen bar: both stop, the window hidden, the play button shown.
    button(ui()->widget_view_video->menubar(), "btn_full_screen")->click();
    button(full->menubar(), "btn_close")->click();
    QVERIFY(full->isHidden());
    QVERIFY(!ui()->widget_view_video->isRadioviewStarted());
    QVERIFY(!full->isRadioviewStarted());
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_exit);
    QTRY_VERIFY_WITH_TIMEOUT(m_box->commandChannel().allReceived().endsWith(kStop), kWaitMs);

    // The play button starts both again, whatever the receiver's radioMode.
    m_access->setModes(1, 1, 0);
    QTest::mouseClick(ui()->btn_view_play, Qt::LeftButton);
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_video);
    QVERIFY(ui()->widget_view_video->isRadioviewStarted());
    QVERIFY(full->isRadioviewStarted());
    QVERIFY(full->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(mirrorRequests(), 2, kWaitMs);

    // Close from the windowed bar, then the connect tab with nothing running.
    button(ui()->widget_view_video->menubar(), "btn_close")->click();
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_exit);
    QVERIFY(!full->isRadioviewStarted());
    clickTab(ui()->widget_choose_connect);
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_connected);
    QCOMPARE(m_window->currentStatus(), int(STATUS_VIEW_START));
}

// Mirroring ends (code 10) before the view starts (code 43); the connect tab then stops
// the running views (code 44).
void TestMainWindowViews::viewTabWhileMirroringStopsMirroringFirst()
{
    connectToBox(true, true);
    m_access->setModes(1, 1, 1);
    m_access->setSession(new desktop_rtsp("127.0.0.2", 0, false));

    clickTab(ui()->widget_choose_view);
    QVERIFY(!m_access->isMirroring());
    QVERIFY(ui()->widget_view_video->isRadioviewStarted());
    const QStringList lines = m_log->lines();
    const int stop = lines.indexOf(QRegularExpression(QStringLiteral(".*Notify Status: 10\\s*")));
    const int view = lines.indexOf(QRegularExpression(QStringLiteral(".*Notify Status: 43\\s*")));
    QVERIFY2(stop >= 0 && view > stop, qPrintable(lines.filter(QStringLiteral("Notify")).join(QLatin1Char('\n'))));

    clickTab(ui()->widget_choose_connect);
    QCOMPARE(m_window->currentStatus(), int(STATUS_VIEW_STOP));
    QVERIFY(!ui()->widget_view_video->isRadioviewStarted());
    QVERIFY(!fullScreenView()->isRadioviewStarted());
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_exit);
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_connected);
}

// A receiver without the newer feature set cannot be viewed, whatever radioMode says.
void TestMainWindowViews::olderReceiverGetsTheDisabledPage()
{
    connectToBox(false, false);
    m_access->setModes(-1, -1, 1);
    clickTab(ui()->widget_choose_view);
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_view);
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_unable);
    QVERIFY(!ui()->widget_view_video->isRadioviewStarted());
    QVERIFY(!fullScreenView()->isRadioviewStarted());
    QTest::qWait(300);
    QCOMPARE(mirrorRequests(), 0);
}

// The receiver's radioMode as it reports it: the first report is stored silently; a change
// to 1 starts the views even on the share tab, a change to 0 ends them with the disabled page.
void TestMainWindowViews::radioModeChangesStartAndEndTheViews()
{
    connectToBox(true, true);
    m_box->messenger().sendLine(R"({"castMode":3})");
    m_box->messenger().sendLine(R"({"radioMode":0})");
    QTRY_COMPARE_WITH_TIMEOUT(m_log->count(QStringLiteral("dealCMD3 code: 15")), 1, kWaitMs);
    clickTab(ui()->widget_choose_share_items);
    QVERIFY(ui()->widget_choose_share_items->isChecked());
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_connected);
    QVERIFY(!ui()->widget_view_video->isRadioviewStarted());

    m_box->messenger().sendLine(R"({"radioMode":1})");
    QTRY_VERIFY_WITH_TIMEOUT(ui()->widget_view_video->isRadioviewStarted(), kWaitMs);
    QVERIFY(fullScreenView()->isRadioviewStarted());
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_video);
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_connected);
    QVERIFY(ui()->widget_choose_share_items->isChecked());

    m_box->messenger().sendLine(R"({"radioMode":0})");
    QTRY_VERIFY_WITH_TIMEOUT(!ui()->widget_view_video->isRadioviewStarted(), kWaitMs);
    QVERIFY(!fullScreenView()->isRadioviewStarted());
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_unable);
    QCOMPARE(m_log->count(QStringLiteral("Server has disabled view feature!")), 1);
}

// The box ends the full-screen view's video: both views stop, the play button shows.
void TestMainWindowViews::receiverEndingTheVideoShowsThePlayButton()
{
    connectToBox(true, true);
    m_access->setModes(1, 1, 1);
    clickTab(ui()->widget_choose_view);
    desktop_radioview_v2_fullscreen *full = fullScreenView();
    button(ui()->widget_view_video->menubar(), "btn_full_screen")->click();
    QVERIFY(full->isVisible());
    full->videoView()->SLOT_VideoLoadingStatus(4);
    QVERIFY(full->isHidden());
    QVERIFY(!ui()->widget_view_video->isRadioviewStarted());
    QCOMPARE(ui()->stackedWidget_view_body->currentWidget(), ui()->page_view_exit);
}

// The receiver gone: a running preview and running views end with the session.
void TestMainWindowViews::sessionEndStopsPreviewAndViews()
{
    connectToBox(true, false);
    m_access->setModes(1, 1, 1);
    auto *preview = topLevel<desktop_preview>();
    QTest::mouseClick(ui()->btn_mirror_control, Qt::LeftButton);
    QVERIFY(preview->isPreviewStarted());
    emit m_window->signalNotifyStatus(STATUS_VIEW_START);
    QVERIFY(ui()->widget_view_video->isRadioviewStarted());

    m_box->messenger().sendLine(R"({"disconnectClient":"N"})");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentStatus(), int(STATUS_DISCONNECTED), kWaitMs);
    QVERIFY(!preview->isPreviewStarted());
    QVERIFY(!ui()->widget_view_video->isRadioviewStarted());
    QVERIFY(!fullScreenView()->isRadioviewStarted());
    QVERIFY(ui()->widget_choose_view->isHidden());
}

QTEST_MAIN(TestMainWindowViews)
#include "test_mainwindow_views.moc"
