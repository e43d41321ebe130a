/*
 * Drives the video preview window through its buttons, keys and mouse events and compares the
 * exact bytes that reach a scripted box. Each test gets a new box and a new window from init,
 * while the log capture lives through the whole run, so most log checks compare with a count taken
 * earlier. Commands arrive over a network connection, so they are polled for; where nothing may
 * arrive, a fixed wait comes before the comparison. Time-outs, a mirror ended by the box and the
 * destruction of the window are checked by the number of connections and by what each of them
 * received.
 */
#include "BoxMirrorSource.h"
#include "MouseInput.h"
#include "MyLineEdit.h"
#include "PreviewDrawWidget.h"
#include "PreviewFixture.h"
#include "ReceiverScreenshot.h"
#include "ScreenShotToastWidget.h"
#include "ScribbleArea.h"
#include "TvMirrorSession.h"
#include "VideoPreview.h"
#include "VideoPreviewServer.h"
#include "desktop_eventhelper.h"
#include "desktop_preview_bottom_menubar.h"
#include "desktop_preview_menubar.h"
#include "desktop_preview_second_menubar.h"
#include "desktop_preview_v2.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace preview_fixture;

namespace {
const QByteArray kStart = "TVMirrorStart\r\n0\r\n";
const QByteArray kStop = "TVMirrorStop\r\n0\r\n";
// Home and Back from the tool bar end right after the number, while the keys typed into the input
// field are expected with one more empty line.
const QByteArray kHome = "KEYEVENT\r\n3\r\n";
const QByteArray kBack = "KEYEVENT\r\n4\r\n";
const QByteArray kDrawOn = "DRAW\r\n1\r\n\r\n";
const QByteArray kDrawOff = "DRAW\r\n0\r\n\r\n";
const QByteArray kClear = "CLEAR\r\ntrue\r\n\r\n";
const QString kChannelEnded = QStringLiteral("desktop_event thread exit.");

QByteArray penStyle(const QColor &color)
{
    // rgba() is unsigned with the alpha in its top byte, so an opaque colour becomes negative as
    // an int: QColor(243, 185, 25) is sent as -804583.
    return "PEN_STYLE\r\n" + QByteArray::number(static_cast<int>(color.rgba())) + "\r\n3\r\n\r\n";
}
} // namespace

// The video preview window against the scripted box: what each action of the presenter
// sends on the command channel, and how the video's statuses restart or end the preview.
class TestPreviewWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void startAndStop();
    void closingOnlyStopsAndHides();
    void receiverOnThisPcGetsNoTyping();
    void toolBarActions();
    void toolBarWhileControlIsRefused();
    void keysAndText();
    void touchesOnThePicture();
    void strokesInDrawingMode();
    void loadingTimeOutsReconnectThenStop();
    void hiddenWindowOnlyCountsTimeOuts();
    void boxEndingTheMirrorStopsThePreview();
    void destroyedWindowStopsItsChannel();
    void screenshotNoticeAndCancel();

private:
    // Everything the box has received in this test, which suits tests where only the order of
    // commands matters.
    QByteArray received() const { return m_box->commandChannel().allReceived(); }
    // One entry for each connection, which shows on which channel a command went out and whether a
    // restart opened a new one.
    QList<QByteArray> perConnection() const
    {
        QList<QByteArray> out;
        for (const BoxCommandChannel::Connection &connection : m_box->commandChannel().connections())
            out << connection.received;
        return out;
    }
    // Starts the preview and returns once the box has the start command, so that later commands
    // can only follow it.
    void start();

    // Members are destroyed in reverse order: the window goes first, then the box, and the log
    // capture last.
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<desktop_preview_v2> m_window;
};

void TestPreviewWindow::initTestCase()
{
    m_log = std::make_unique<LogCapture>();
}

void TestPreviewWindow::cleanupTestCase()
{
    m_box.reset();
    VideoPreviewServer::shutdown();
}

void TestPreviewWindow::init()
{
    m_box = makeBox();
    m_window = std::make_unique<desktop_preview_v2>();
    // No loading time-out unless a test asks for one.
    m_window->videoView()->setLoadingTimeoutMs(10 * 60 * 1000);
}

void TestPreviewWindow::cleanup()
{
    // The window goes before the box, so its channel still has a partner while it shuts down.
    m_window.reset();
    m_box.reset();
}

void TestPreviewWindow::start()
{
    // Counted first, so the wait also works for a second run in the same test, when an older start
    // command is already there.
    const int starts = received().count(kStart);
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_COMPARE_WITH_TIMEOUT(received().count(kStart), starts + 1, corvane::test::kWaitMs);
}

void TestPreviewWindow::startAndStop()
{
    QVERIFY(!m_window->isPreviewStarted());
    QVERIFY(!m_window->isVisible());
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(m_window->isPreviewStarted());
    QVERIFY(m_window->inputEdit()->isVisible());
    QVERIFY(!m_window->loadingCover()->isHidden());
    desktop_eventhelper *channel = m_window->eventHelper();
    QVERIFY(channel);
    // A second start keeps the channel and asks the receiver again.
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QCOMPARE(m_window->eventHelper(), channel);
    // The canvas sends its strokes over the window's own channel, so it must hold the same pointer
    // and lose it when the preview stops.
    QCOMPARE(m_window->drawWidget()->canvas()->eventHelper(), channel);
    // An absolute count works here only because this is the first test and no window has been
    // started before it.
    QCOMPARE(m_log->count(QStringLiteral("desktop_preview_v2::startPreview")), 2);

    m_window->stopPreview();
    QVERIFY(!m_window->isPreviewStarted());
    QVERIFY(!m_window->eventHelper());
    QVERIFY(!m_window->drawWidget()->canvas()->eventHelper());
    QVERIFY(m_window->loadingCover()->isHidden());
    // Both starts and the stop are expected on a single connection, as the second start did not
    // open another.
    QTRY_COMPARE_WITH_TIMEOUT(received(), kStart + kStart + kStop, corvane::test::kWaitMs);
    QCOMPARE(perConnection().size(), 1);
    QVERIFY(m_log->count(QStringLiteral("desktop_preview_v2::stopPreview")) >= 1);

    // Stopping again sends nothing more.
    m_window->stopPreview();
    // Silence can't be polled for: the comparison would succeed at once, before a late command
    // arrived.
    QTest::qWait(200);
    QCOMPARE(received(), kStart + kStart + kStop);
}

void TestPreviewWindow::closingOnlyStopsAndHides()
{
    start();
    // The slot is called directly, and the window object must survive it, since the test starts it
    // again below.
    m_window->on_btn_win_close_clicked();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->isPreviewStarted());
    QTRY_COMPARE_WITH_TIMEOUT(received(), kStart + kStop, corvane::test::kWaitMs);
    // The window lives on and starts again.
    start();
    QVERIFY(m_window->isPreviewStarted());
}

void TestPreviewWindow::receiverOnThisPcGetsNoTyping()
{
    const QString ip = m_box->address().toString();
    // The same address is given for the receiver and for this PC, which turns typing off.
    m_window->startPreview(ip, ip);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!m_window->inputEdit()->isVisible());
    // Sent before the touches on purpose: had it gone out, its bytes would stand between the start
    // and the first touch and break the exact comparison below.
    QTest::keyClick(m_window->inputEdit(), Qt::Key_Backspace);
    // A click on the picture still touches.
    mouse_input::press(m_window->picture(), QPointF(10, 10));
    mouse_input::release(m_window->picture(), QPointF(10, 10));
    const QSize view = m_window->picture()->size();
    QTRY_COMPARE_WITH_TIMEOUT(received(), kStart + touch('0', view, { 10, 10 }) + touch('1', view, { 10, 10 }),
                              corvane::test::kWaitMs);
    QVERIFY(!m_window->inputEdit()->hasFocus());
}

void TestPreviewWindow::toolBarActions()
{
    start();
    desktop_preview_menubar *bar = m_window->menubar();
    desktop_preview_second_menubar *pens = m_window->secondMenubar();
    QVERIFY(bar->isVisible());
    button(bar, "btnHome")->click();
    button(bar, "btnBack")->click();
    button(bar, "btnDraw")->click();
    QVERIFY(m_window->drawWidget()->isVisible());
    QVERIFY(!pens->isVisible());
    // Draw again opens the pen bar over the Draw button; once more closes it.
    button(bar, "btnDraw")->click();
    QVERIFY(pens->isVisible());
    // bottom() is the last row inside the pen bar, so adding 1 means that the two bars touch
    // without a gap.
    QCOMPARE(pens->geometry().bottom() + 1, bar->y());
    // The pen bar is centred 214 pixels from the tool bar's left end. With the 252 wide pen bar of
    // a 1920 screen that is bar->x() + 214 - 126 = bar->x() + 88.
    QCOMPARE(pens->x(), bar->x() + 214 - pens->width() / 2);
    button(bar, "btnDraw")->click();
    QVERIFY(!pens->isVisible());
    // The fourth click opens the pen bar again. Only the first of the four sends a command, so
    // DRAW 1 appears once in the expected bytes.
    button(bar, "btnDraw")->click();
    button(pens, "btnClear")->click();
    // A press on the tool bar closes the pen bar.
    mouse_input::press(bar, QPointF(2, 2));
    mouse_input::release(bar, QPointF(2, 2));
    QVERIFY(!pens->isVisible());
    button(bar, "btnControl")->click();
    QVERIFY(!m_window->drawWidget()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(received(), kStart + kHome + kBack + kDrawOn + kClear + kDrawOff,
                              corvane::test::kWaitMs);

    // Folding away leaves only the re-open tab, also in the next run.
    button(bar, "btnArrowDown")->click();
    QVERIFY(!bar->isVisible());
    QVERIFY(m_window->bottomMenubar()->isVisible());
    m_window->stopPreview();
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    // The resize makes the window lay out its bars again, and the folded tool bar must not come
    // back with it.
    m_window->resize(m_window->width() + 10, m_window->height());
    QTRY_VERIFY(m_window->bottomMenubar()->isVisible());
    QVERIFY(!bar->isVisible());
    QVERIFY(!m_window->isMenubarShown());
    button(m_window->bottomMenubar(), "btnArrowUp")->click();
    QVERIFY(bar->isVisible());
    QVERIFY(!m_window->bottomMenubar()->isVisible());
    // Unfolding starts in control mode, both in the window and in the bar's own state.
    QVERIFY(!m_window->drawWidget()->isVisible());
    QVERIFY(!bar->isDrawMode());
}

void TestPreviewWindow::toolBarWhileControlIsRefused()
{
    start();
    m_window->setTouchEnabled(false);
    desktop_preview_menubar *bar = m_window->menubar();
    const int refusals = m_log->count(QStringLiteral("touch is not able"));
    button(bar, "btnHome")->click();
    button(bar, "btnBack")->click();
    button(bar, "btnDraw")->click();
    // click() also works on a hidden button, so the pen bar need not be open. The four clicks on
    // Home, Back, Draw and Clear add one refusal each.
    button(m_window->secondMenubar(), "btnClear")->click();
    QCOMPARE(m_log->count(QStringLiteral("touch is not able")), refusals + 4);
    QVERIFY(!m_window->drawWidget()->isVisible());
    // The pen colour still changes here.
    button(m_window->secondMenubar(), "btnPenBlue")->click();
    // The colour changes only on this side. The exact comparison below leaves no room for a
    // PEN_STYLE command.
    QCOMPARE(m_window->drawWidget()->canvas()->penColor(), QColor(62, 156, 255));
    // Touches and keys still go out.
    QTest::keyClick(m_window->inputEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(received(), kStart + "KEYEVENT\r\n66\r\n\r\n", corvane::test::kWaitMs);

    const int notices = m_log->count(QStringLiteral("Server has disabled this feature"));
    m_window->notifyFeatureDisabled();
    // With the overlay hidden there is no notice; the second call, made with the overlay visible,
    // adds one.
    QCOMPARE(m_log->count(QStringLiteral("Server has disabled this feature")), notices);
    // The bar counts the refused Draw click as drawing mode: back to control mode first.
    m_window->setTouchEnabled(true);
    button(bar, "btnControl")->click();
    button(bar, "btnDraw")->click();
    QVERIFY(m_window->drawWidget()->isVisible());
    m_window->setTouchEnabled(false);
    m_window->notifyFeatureDisabled();
    QCOMPARE(m_log->count(QStringLiteral("Server has disabled this feature")), notices + 1);
}

void TestPreviewWindow::keysAndText()
{
    start();
    MyLineEdit *edit = m_window->inputEdit();
    QTest::keyClick(edit, Qt::Key_A);
    // Typed characters are sent on and not kept, so the field stays empty.
    QCOMPARE(edit->text(), QString());
    QTest::keyClick(edit, 'Z');
    // An accented letter may arrive as text without a key code, so the window has to go by the
    // event's text.
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(edit, &accented);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    // Neither the keypad's Enter nor the Left key may send anything: the expected bytes end with
    // the 66 of Return.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Left);
    // The number before the text is 1 for the accented letter too, although it takes two bytes in
    // UTF-8. Backspace and Delete both become 67.
    const QByteArray expected = kStart + "CONTENT\r\n1\r\n1 a\r\n\r\n" + "CONTENT\r\n1\r\n1 Z\r\n\r\n"
        + "CONTENT\r\n1\r\n1 \xc3\xa9\r\n\r\n" + "KEYEVENT\r\n67\r\n\r\n" + "KEYEVENT\r\n67\r\n\r\n"
        + "KEYEVENT\r\n66\r\n\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(received(), expected, corvane::test::kWaitMs);
    // The last two keys must stay silent, and the poll can succeed before bytes sent by them would
    // arrive.
    QTest::qWait(200);
    QCOMPARE(received(), expected);
}

void TestPreviewWindow::touchesOnThePicture()
{
    start();
    startMoveThrottle();
    QTest::qWait(20);
    QWidget *view = m_window->picture();
    const QSize size = view->size();
    mouse_input::press(view, QPointF(100, 50));
    QByteArray expected = kStart + touch('0', size, { 100, 50 });
    for (int step = 1; step <= 3; ++step) {
        // The moves are spaced out so that the throttle lets each one through; all three are
        // expected, at (120, 60), (140, 70) and (160, 80).
        QTest::qWait(25);
        mouse_input::move(view, QPointF(100 + 20 * step, 50 + 10 * step));
        expected += touch('2', size, { 100 + 20 * step, 50 + 10 * step });
    }
    mouse_input::release(view, QPointF(160, 80));
    expected += touch('1', size, { 160, 80 });
    // The right button's release is a long press at that point.
    mouse_input::press(view, QPointF(30, 40), Qt::RightButton);
    mouse_input::release(view, QPointF(30, 40), Qt::RightButton);
    expected += touch('0', size, { 30, 40 });
    // The point is converted to a 1280 x 720 screen with whole-number division: x = 30 on a
    // picture 998 wide gives 38400 / 998 = 38. These two commands take the place of the '1' that
    // ends a left click.
    expected += "SWICHEVENT\r\n1\r\n\r\nTOUCHLOGNPRESS\r\n{" + QByteArray::number(30 * 1280 / size.width()) + ','
        + QByteArray::number(40 * 720 / size.height()) + "}\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(received(), expected, corvane::test::kWaitMs);
    // The second half lets the test pass where no window of the program has the focus at all.
    QVERIFY(m_window->inputEdit()->hasFocus() || !QApplication::focusWindow());
}

void TestPreviewWindow::strokesInDrawingMode()
{
    start();
    button(m_window->menubar(), "btnDraw")->click();
    // The second click opens the pen bar, from which the yellow pen is chosen.
    button(m_window->menubar(), "btnDraw")->click();
    button(m_window->secondMenubar(), "btnPenYellow")->click();
    ScribbleArea *canvas = m_window->drawWidget()->canvas();
    // The overlay lies over the picture, under the title bar.
    QCOMPARE(m_window->drawWidget()->geometry(),
             QRect(0, 40, m_window->width(), m_window->height() - 40));
    const QSize size = canvas->size();
    mouse_input::press(canvas, QPointF(40, 30));
    mouse_input::move(canvas, QPointF(80, 60));
    mouse_input::release(canvas, QPointF(90, 70));
    // The pen style must reach the box before the first point of the stroke. The points are given
    // relative to the canvas, so its size is used and not the window's.
    QTRY_COMPARE_WITH_TIMEOUT(received(),
                              kStart + kDrawOn + penStyle(QColor(243, 185, 25)) + paint('0', size, { 40, 30 })
                                  + paint('2', size, { 80, 60 }) + paint('1', size, { 90, 70 }),
                              corvane::test::kWaitMs);
}

// A video that never comes: the first two time-outs of a run ask again on a new channel
// 1000 ms later, the third ends the preview. The count starts again with the next run.
void TestPreviewWindow::loadingTimeOutsReconnectThenStop()
{
    m_window->videoView()->setLoadingTimeoutMs(300);
    start();
    // With 300 ms to a time-out and 1000 ms to a restart, the connections open after about 0, 1300
    // and 2600 ms, and the preview ends near 2900 ms.
    QTRY_COMPARE_WITH_TIMEOUT(perConnection().size(), 3, corvane::test::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), corvane::test::kWaitMs);
    QVERIFY(!m_window->isPreviewStarted());
    // A restart drops the old channel without a stop command; only the last connection gets one.
    QTRY_COMPARE_WITH_TIMEOUT(perConnection(), (QList<QByteArray> { kStart, kStart, kStart + kStop }),
                              corvane::test::kWaitMs);
    QCOMPARE(m_log->count(QStringLiteral("reconnect count is 3,stopPreview!")), 1);
    // The count is kept after the end and goes back only when the next run starts.
    QCOMPARE(m_window->session()->reconnectCount(), 3);

    // A later run reconnects again after its first time-out.
    m_window->startPreview(m_box->address().toString(), kLocalIp);
    QTRY_COMPARE_WITH_TIMEOUT(perConnection().size(), 5, corvane::test::kWaitMs);
    // Stopped at once, before the fifth connection reaches its own time-out and leads to a further
    // restart.
    m_window->stopPreview();
    // mid(3) leaves out the three connections of the first run.
    QTRY_COMPARE_WITH_TIMEOUT(perConnection().mid(3), (QList<QByteArray> { kStart, kStart + kStop }),
                              corvane::test::kWaitMs);
}

void TestPreviewWindow::hiddenWindowOnlyCountsTimeOuts()
{
    start();
    m_window->hide();
    // Called directly with 0, which the session counts as a loading time-out, so the test need not
    // wait for a real one.
    m_window->videoView()->SLOT_VideoLoadingStatus(0);
    QCOMPARE(m_window->session()->reconnectCount(), 1);
    QVERIFY(!m_window->session()->isRestarting());
    QVERIFY(m_window->loadingCover()->isHidden());
    // Longer than the 1000 ms a restart would take, so a second connection would have shown by
    // now.
    QTest::qWait(1200);
    QCOMPARE(perConnection().size(), 1);
}

void TestPreviewWindow::boxEndingTheMirrorStopsThePreview()
{
    start();
    bool visibleWhenTold = false;
    QSignalSpy spy(m_window.get(), &desktop_preview_v2::previewStopByServerSignal);
    connect(m_window.get(), &desktop_preview_v2::previewStopByServerSignal, this,
            [&] { visibleWhenTold = m_window->isVisible(); });
    // The box tears its mirror stream to the PC down.
    BoxMirrorSource &source = m_box->mirrorSource();
    QVERIFY(source.connectControl());
    QVERIFY(source.request("TEARDOWN", "rtsp://127.0.0.1/1", 2, {}, BoxMirrorSource::streamsBody(110))
                .contains("Connection: close"));
    // The answer to the first request closes the connection, so the second request needs a new
    // one.
    QVERIFY(source.connectControl());
    QVERIFY(source.request("TEARDOWN", "rtsp://127.0.0.1/1", 3, {}, BoxMirrorSource::streamsBody(119))
                .contains("Connection: close"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, corvane::test::kWaitMs);
    QVERIFY(visibleWhenTold);
    QVERIFY(!m_window->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(received(), kStart + kStop, corvane::test::kWaitMs);
}

void TestPreviewWindow::destroyedWindowStopsItsChannel()
{
    start();
    const int ended = m_log->count(kChannelEnded);
    m_window.reset();
    // Compared without waiting: the channel's thread must have ended by the time the window's
    // destructor returns.
    QCOMPARE(m_log->count(kChannelEnded), ended + 1);

    // Also while a restart waits for its second second.
    m_window = std::make_unique<desktop_preview_v2>();
    // init set the long time-out only on the first window, so the new one needs it as well.
    m_window->videoView()->setLoadingTimeoutMs(10 * 60 * 1000);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(perConnection().size(), 2, corvane::test::kWaitMs);
    m_window->videoView()->SLOT_VideoLoadingStatus(0);
    QVERIFY(m_window->session()->isRestarting());
    m_window.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_log->count(kChannelEnded), ended + 2, corvane::test::kWaitMs);
    // Longer than the restart delay: the pending restart must die with its window and open no
    // third connection.
    QTest::qWait(1300);
    QCOMPARE(perConnection().size(), 2);
}

void TestPreviewWindow::screenshotNoticeAndCancel()
{
    start();
    QPushButton *shot = button(m_window->menubar(), "btnScreenshot");
    // Saved: the notice names the file, centred 76 pixels above the bottom edge.
    m_box->screenCapture()->setAnswer(200, QByteArray(4096, 'p'));
    shot->click();
    QVERIFY(m_window->menubar()->isScreenShotLoading());
    ScreenShotToastWidget *saved = m_window->toastSaved();
    QTRY_VERIFY_WITH_TIMEOUT(saved->isVisible(), corvane::test::kWaitMs);
    QVERIFY(!m_window->menubar()->isScreenShotLoading());
    QVERIFY(saved->text().contains(m_window->screenshot()->screenshotName()));
    // For a notice of 493 x 36 in a window of 998 x 602 this is x = 505 / 2 = 252 and y = 602 - 36
    // - 76 = 490.
    QCOMPARE(saved->pos(), QPoint((m_window->width() - saved->width()) / 2,
                                  m_window->height() - saved->height() - 76));

    // Home while the answer is on its way: the spinner goes at once, the next piece ends the
    // attempt quietly.
    saved->hideToast();
    BoxScreenCapture *box = m_box->screenCapture();
    // Spreads the 4096 bytes over time, so that Home can be clicked after the first bytes and
    // before the last.
    box->setPieces(2048, 150);
    shot->click();
    QVERIFY(
        corvane::test::waitUntil([&] { return m_window->screenshot()->receivedBytes() > 0; }, corvane::test::kWaitMs));
    button(m_window->menubar(), "btnHome")->click();
    QVERIFY(!m_window->menubar()->isScreenShotLoading());
    QVERIFY(corvane::test::waitUntil([&] { return !m_window->screenshot()->isRunning(); }, corvane::test::kWaitMs));
    // Gives a notice time to appear; a cancelled attempt may show neither the saved nor the failed
    // one.
    QTest::qWait(300);
    QVERIFY(!saved->isVisible());
    QVERIFY(!m_window->toastFailed()->isVisible());

    // Back once the whole answer is in: the picture is still saved and the notice says so.
    const QByteArray picture(4096, 'q');
    box->setAnswer(200, picture);
    box->setPieces(0, 0);
    // Without a length, HTTP marks the end of the answer by closing the connection. The attempt
    // therefore keeps running with all bytes in, which is the gap where Back is clicked, until
    // closeConnections() ends it.
    box->setWithoutLength(true);
    shot->click();
    QVERIFY(corvane::test::waitUntil(
        [&] { return m_window->screenshot()->receivedBytes() == picture.size(); }, corvane::test::kWaitMs));
    button(m_window->menubar(), "btnBack")->click();
    QVERIFY(!m_window->menubar()->isScreenShotLoading());
    box->closeConnections();
    QTRY_VERIFY_WITH_TIMEOUT(saved->isVisible(), corvane::test::kWaitMs);
    QVERIFY(saved->text().contains(m_window->screenshot()->screenshotName()));
    // The name is read again after the last attempt, since it has to be the file of this picture.
    QFile file(ReceiverScreenshot::folder() + QLatin1Char('/') + m_window->screenshot()->screenshotName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), picture);
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestPreviewWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preview_window.moc"
