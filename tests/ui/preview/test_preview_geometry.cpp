/*
 * Checks where the preview windows place themselves and their bars, and how they answer synthetic
 * mouse events. The tests of sizes pick the row of expected numbers for the current screen width,
 * and a screen without a row fails them; the drag tests compare with the geometry read at their
 * start. One receiver box lives from initTestCase to cleanupTestCase, while the windows are built
 * anew in each test. Mouse events go through sendAt in global coordinates, because the windows
 * move under the pointer. Tests that drag or maximise first wait until the window has been placed
 * again after its start.
 */
#include "MouseInput.h"
#include "PreviewDrawWidget.h"
#include "PreviewFixture.h"
#include "ScreenRows.h"
#include "ScreenShotToastWidget.h"
#include "VideoPreviewServer.h"
#include "desktop_preview.h"
#include "desktop_preview_bottom_menubar.h"
#include "desktop_preview_menubar.h"
#include "desktop_preview_second_menubar.h"
#include "desktop_preview_v2.h"
#include "desktop_radioview.h"
#include "desktop_radioview_menubar.h"
#include "desktop_radioview_menubar_fullscreen.h"
#include "desktop_radioview_v2_fullscreen.h"

#include <QDesktopWidget>
#include <QtTest>

using namespace preview_fixture;

namespace {
// Callers may cast the result to desktop_preview only when they passed true, since false gives a
// desktop_preview_v2.
std::unique_ptr<PreviewWindow> makeWindow(bool pictures)
{
    if (pictures)
        return std::make_unique<desktop_preview>();
    return std::make_unique<desktop_preview_v2>();
}

QRect screen()
{
    // screenGeometry counts areas reserved for panels too, unlike availableGeometry, so a
    // maximised window is expected to cover the screen from edge to edge.
    return QApplication::desktop()->screenGeometry(0);
}

// What follows the scale s alone on each screen: the title bar's height t = 40 s, the bars, the
// screenshot notices and the minimum window size; and the size the resize button restores,
// 998 x 602 times s truncated to a whole number, centred.
struct Scaled {
    // normalGeometry also reads this to choose between its own 1920 and 2560 columns, so a row for
    // a third width needs a further column there.
    int screen; // width
    int titleBar;
    QSize toolBar;
    QSize penBar;
    QSize reopenTab;
    QSize savedNotice;
    QSize failedNotice;
    QSize minimum;
    QRect restored;
    // Side of the square close button, compared only after a restore.
    int titleButton;
};

// Sizes are truncated, not rounded. For 2560, s = 4/3: the title bar is 53.33, so 53, and the
// minimum height 266.67, so 266. The restored window takes s as 1, so it stays 998 x 602 and only
// its place changes: x = (2560 - 998) / 2 = 781.
const QList<Scaled> kScaled = {
    { 1920, 40, { 312, 52 }, { 252, 64 }, { 48, 24 }, { 493, 36 }, { 157, 36 }, { 363, 200 }, { 461, 239, 998, 602 },
      33 },
    { 2560, 53, { 416, 69 }, { 336, 85 }, { 64, 32 }, { 657, 48 }, { 209, 48 }, { 484, 266 }, { 781, 419, 998, 602 },
      33 },
};

// Mouse events at a global position, delivered to the widget.
void sendAt(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The position is mapped anew for each event. A drag shifts the widget's origin, so a local
    // position kept from an earlier event would point somewhere else on the screen.
    mouse_input::send(widget, type, widget->mapFromGlobal(global), button, held);
}
} // namespace

// The preview windows' geometry on a real X screen: the normal size and place by rotation,
// maximise and restore, edge drags bounded by the minimum size and the title-bar drag.
class TestPreviewGeometry : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order of declaration, with initTestCase first and
    // cleanupTestCase last; a slot ending in _data fills the table for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void normalGeometry_data();
    void normalGeometry();
    void maximiseAndRestore_data();
    void maximiseAndRestore();
    void edgeDragsStopAtTheMinimumSize();
    void titleBarDragMovesTheWindow();
    void barsEndTheResizeLook();
    void viewerBarsFollowTheScreen();

private:
    std::unique_ptr<ReceiverBox> m_box;
};

void TestPreviewGeometry::initTestCase()
{
    m_box = makeBox();
}

void TestPreviewGeometry::cleanupTestCase()
{
    m_box.reset();
    // The server is shut down by a static call, as no window or member here owns it. This comes
    // once, after the last test.
    VideoPreviewServer::shutdown();
}

void TestPreviewGeometry::normalGeometry_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<int>("rotation");
    // The window on a 1920 x 1080 and a 2560 x 1440 screen, and (pictures) the picture area.
    QTest::addColumn<QRect>("at1920");
    QTest::addColumn<QRect>("at2560");
    // Video rows leave both view sizes empty; normalGeometry reads them only when pictures is
    // true.
    QTest::addColumn<QSize>("view1920");
    QTest::addColumn<QSize>("view2560");
    // At 2560 wide the size is 998 x 4/3 = 1330.67, cut to 1330, and 602 x 4/3 = 802.67, cut to
    // 802. Centring gives x = (2560 - 1330) / 2 = 615 and y = (1440 - 802) / 2 = 319.
    const QRect landscape1920(461, 239, 998, 602), landscape2560(615, 319, 1330, 802);
    // Upright windows leave 50 pixels free above and below on both screens: 1080 - 100 = 980 and
    // 1440 - 100 = 1340. An odd remainder is cut when centring: (1920 - 551) / 2 = 684.5 becomes
    // 684.
    const QRect portrait1920(684, 50, 551, 980), portrait2560(903, 50, 753, 1340);
    QTest::newRow("video, landscape") << false << 0 << landscape1920 << landscape2560 << QSize() << QSize();
    QTest::newRow("video, turned 90") << false << 90 << portrait1920 << portrait2560 << QSize() << QSize();
    QTest::newRow("video, turned 180") << false << 180 << landscape1920 << landscape2560 << QSize() << QSize();
    QTest::newRow("video, turned 270") << false << 270 << portrait1920 << portrait2560 << QSize() << QSize();
    // The picture area can't be worked out from the window height alone. At 1920 it is 602 - 40 =
    // 562, but at 2560 it is 748, one less than 802 - 53.
    QTest::newRow("pictures, landscape") << true << 0 << QRect(559, 239, 802, 602) << QRect(745, 319, 1069, 802)
                                         << QSize(802, 562) << QSize(1069, 748);
    QTest::newRow("pictures, turned 90") << true << 90 << portrait1920 << portrait2560 << QSize(551, 940)
                                         << QSize(753, 1286);
}

void TestPreviewGeometry::normalGeometry()
{
    QFETCH(bool, pictures);
    QFETCH(int, rotation);
    QFETCH(QRect, at1920);
    QFETCH(QRect, at2560);
    QFETCH(QSize, view1920);
    QFETCH(QSize, view2560);
    const Scaled *scaled = corvane::test::rowForThisScreen(kScaled);
    // The pointer is null when no row fits the screen, so this check must come before the first
    // use of scaled.
    QVERIFY2(scaled, corvane::test::noRowForThisScreen());
    const QRect expected = scaled->screen == 1920 ? at1920 : at2560;
    auto window = makeWindow(pictures);
    // The rotation is set before the start, so that the placing done by startPreview can already
    // use it.
    window->setServerRotation(rotation);
    window->startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Polled, because a window manager may apply a requested geometry some time after the window
    // is exposed.
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), expected, corvane::test::kWaitMs);
    if (pictures) {
        const QSize view = scaled->screen == 1920 ? view1920 : view2560;
        // The cast is valid only inside this branch: makeWindow(true) gave a desktop_preview.
        QCOMPARE(static_cast<desktop_preview *>(window.get())->viewSize(), view);
    }
    // The bars sit at the bottom centre, the overlay under the title bar.
    const QSize size = expected.size();
    // For the 998 x 602 window at 1920 the tool bar belongs at x = (998 - 312) / 2 = 343 and y =
    // 602 - 52 = 550.
    QCOMPARE(window->menubar()->geometry(),
             QRect(QPoint((size.width() - scaled->toolBar.width()) / 2, size.height() - scaled->toolBar.height()),
                   scaled->toolBar));
    QCOMPARE(window->secondMenubar()->size(), scaled->penBar);
    QCOMPARE(window->bottomMenubar()->size(), scaled->reopenTab);
    QCOMPARE(window->toastSaved()->size(), scaled->savedNotice);
    QCOMPARE(window->toastFailed()->size(), scaled->failedNotice);
    // The overlay fills all that the title bar leaves: 998 x 562 from y = 40 in the same window.
    QCOMPARE(window->drawWidget()->geometry(),
             QRect(0, scaled->titleBar, size.width(), size.height() - scaled->titleBar));
    QCOMPARE(window->minimumSize(), scaled->minimum);
    window->stopPreview();
}

void TestPreviewGeometry::maximiseAndRestore_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::newRow("video") << false;
    QTest::newRow("pictures") << true;
}

// The restored size is the landscape design size at a whole-number scale, also for a
// portrait window and for the picture window.
void TestPreviewGeometry::maximiseAndRestore()
{
    QFETCH(bool, pictures);
    const Scaled *scaled = corvane::test::rowForThisScreen(kScaled);
    QVERIFY2(scaled, corvane::test::noRowForThisScreen());
    auto window = makeWindow(pictures);
    window->setServerRotation(90);
    window->startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Lets the second placing after the start go by, which could otherwise undo the maximising
    // below.
    QTest::qWait(200);
    // Taken while the window is still upright, to show at the end that maximising and restoring
    // leave the picture area's size alone.
    const QSize viewSize = pictures ? static_cast<desktop_preview *>(window.get())->viewSize() : QSize();
    QPushButton *resize = button(window.get(), "btn_win_resize");
    resize->click();
    QVERIFY(window->isWindowMaximized());
    QCOMPARE(window->geometry(), screen());
    QVERIFY(resize->styleSheet().contains(QStringLiteral("icon_win_normal.png")));
    resize->click();
    QVERIFY(!window->isWindowMaximized());
    QVERIFY(resize->styleSheet().contains(QStringLiteral("icon_win_max.png")));
    QCOMPARE(window->geometry(), scaled->restored);
    QCOMPARE(button(window.get(), "btn_win_close")->size(), QSize(scaled->titleButton, scaled->titleButton));
    if (pictures)
        QCOMPARE(static_cast<desktop_preview *>(window.get())->viewSize(), viewSize);
    window->stopPreview();
}

void TestPreviewGeometry::edgeDragsStopAtTheMinimumSize()
{
    desktop_preview_v2 window;
    window.startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The normal geometry is given again 100 ms after the start.
    QTest::qWait(300);
    // Read from the window rather than from kScaled, so this test needs no row for the screen.
    const QSize minimum = window.minimumSize();
    QRect start = window.geometry();

    // The left edge follows the pointer until the width reaches its minimum; the right
    // edge never moves.
    const QPoint onLeft(start.left() + 1, start.center().y());
    // A move with no button held only chooses the edge and the cursor; the press that follows
    // starts the drag on that edge.
    sendAt(&window, QEvent::MouseMove, onLeft, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.edgeRegion(), PreviewWindow::Left);
    QCOMPARE(window.cursor().shape(), Qt::SizeHorCursor);
    sendAt(&window, QEvent::MouseButtonPress, onLeft, Qt::LeftButton, Qt::LeftButton);
    sendAt(&window, QEvent::MouseMove, onLeft + QPoint(100, 0), Qt::NoButton, Qt::LeftButton);
    // The edge goes to the pointer itself: the grip was 1 pixel inside the window, so a move by
    // 100 puts the edge 101 further right.
    QTRY_COMPARE(window.geometry().left(), start.left() + 101);
    QCOMPARE(window.geometry().right(), start.right());
    // From here to the right edge only minimum.width() - 9 pixels would remain. The move is
    // refused as a whole: the edge stays at its last place instead of going on to the limit.
    sendAt(&window, QEvent::MouseMove, QPoint(start.right() - minimum.width() + 10, onLeft.y()), Qt::NoButton,
           Qt::LeftButton);
    // A refused move changes nothing that could be polled for, so a fixed wait gives a wrong
    // resize time to show.
    QTest::qWait(100);
    QCOMPARE(window.geometry().left(), start.left() + 101);
    QCOMPARE(window.geometry().right(), start.right());
    sendAt(&window, QEvent::MouseButtonRelease, onLeft, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window.edgeRegion(), PreviewWindow::None);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);

    // The top edge likewise, and the bottom-right corner follows the pointer both ways.
    start = window.geometry();
    const QPoint onTop(start.center().x(), start.top() + 2);
    sendAt(&window, QEvent::MouseMove, onTop, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.edgeRegion(), PreviewWindow::Top);
    sendAt(&window, QEvent::MouseButtonPress, onTop, Qt::LeftButton, Qt::LeftButton);
    // The pointer is exactly minimum.height() above bottom(), and the edge must already refuse
    // here.
    sendAt(&window, QEvent::MouseMove, QPoint(onTop.x(), start.bottom() - minimum.height()), Qt::NoButton,
           Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(window.geometry().top(), start.top());
    // The refused move did not end the drag: the same held button moves the edge again, to 2 + 50
    // = 52 pixels below its old place.
    sendAt(&window, QEvent::MouseMove, onTop + QPoint(0, 50), Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(window.geometry().top(), onTop.y() + 50);
    QCOMPARE(window.geometry().bottom(), start.bottom());
    sendAt(&window, QEvent::MouseButtonRelease, onTop, Qt::LeftButton, Qt::NoButton);

    start = window.geometry();
    const QPoint corner = start.bottomRight() - QPoint(1, 1);
    sendAt(&window, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.edgeRegion(), PreviewWindow::BottomRight);
    QCOMPARE(window.cursor().shape(), Qt::SizeFDiagCursor);
    sendAt(&window, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    sendAt(&window, QEvent::MouseMove, corner + QPoint(-40, 30), Qt::NoButton, Qt::LeftButton);
    // Qt's bottomRight() is the last pixel inside the window. It ends up one pixel before the
    // pointer in both directions, hence -41 and 29 for a move by -40 and 30.
    QTRY_COMPARE(window.geometry().bottomRight(), corner + QPoint(-41, 29));
    QCOMPARE(window.geometry().topLeft(), start.topLeft());
    sendAt(&window, QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
    window.stopPreview();
}

void TestPreviewGeometry::titleBarDragMovesTheWindow()
{
    desktop_preview window;
    window.startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    auto *title = window.findChild<QWidget *>(QStringLiteral("widget_title"));
    const QPoint from = window.pos();
    const QPoint grip = title->mapToGlobal(QPoint(300, 15));
    // This point must lie outside the resize edges, or the press would resize the window instead
    // of moving it.
    sendAt(title, QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.edgeRegion(), PreviewWindow::None);
    sendAt(title, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    sendAt(title, QEvent::MouseMove, grip + QPoint(-70, 45), Qt::NoButton, Qt::LeftButton);
    // The window moves by the pointer's offset from the press, so the grip stays under the
    // pointer.
    QTRY_COMPARE(window.pos(), from + QPoint(-70, 45));
    // The right button drags nothing.
    sendAt(title, QEvent::MouseButtonRelease, grip + QPoint(-70, 45), Qt::LeftButton, Qt::NoButton);
    sendAt(title, QEvent::MouseButtonPress, grip, Qt::RightButton, Qt::RightButton);
    sendAt(title, QEvent::MouseMove, grip + QPoint(50, 50), Qt::NoButton, Qt::RightButton);
    QTest::qWait(100);
    QCOMPARE(window.pos(), from + QPoint(-70, 45));
    window.stopPreview();
}

// The pointer leaving the frame for the tool bar, the re-open tab or (video) the picture
// ends the resize look.
void TestPreviewGeometry::barsEndTheResizeLook()
{
    desktop_preview_v2 window;
    window.startPreview(m_box->address().toString(), kLocalIp);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    const QRect frame = window.geometry();
    for (QWidget *target : { static_cast<QWidget *>(window.menubar()), static_cast<QWidget *>(window.bottomMenubar()),
                             window.picture() }) {
        // Each round has to enter the resize look again, since the round before ended it.
        sendAt(&window, QEvent::MouseMove, QPoint(frame.right() - 1, frame.center().y()), Qt::NoButton, Qt::NoButton);
        QCOMPARE(window.edgeRegion(), PreviewWindow::Right);
        // The Enter event is sent straight to the target, so the real pointer's place plays no
        // part.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(target, &enter);
        QCOMPARE(window.edgeRegion(), PreviewWindow::None);
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }
    window.stopPreview();
}

// The viewer windows' bars: the full-screen one as wide as the screen, the windowed one
// 528 x 48 at scale 1; both 48 s high.
void TestPreviewGeometry::viewerBarsFollowTheScreen()
{
    struct Expected {
        int screen; // width
        QSize fullScreenBar;
        QSize windowedBar;
    };
    const QList<Expected> table = {
        { 1920, { 1920, 48 }, { 528, 48 } },
        { 2560, { 2560, 64 }, { 704, 64 } },
    };
    const Expected *expected = corvane::test::rowForThisScreen(table);
    QVERIFY2(expected, corvane::test::noRowForThisScreen());
    // Neither viewer is shown or started here, so the bars must have their sizes once the windows
    // are constructed.
    desktop_radioview_v2_fullscreen full;
    desktop_radioview picture(nullptr);
    QCOMPARE(full.menubar()->size(), expected->fullScreenBar);
    QCOMPARE(picture.menubar()->size(), expected->windowedBar);
}

int main(int argc, char **argv)
{
    // Runs before the QApplication exists; settings that Qt reads while constructing it would come
    // too late afterwards.
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestPreviewGeometry test;
    // The result is 0 only if no test failed, and it becomes the exit code of the program.
    return QTest::qExec(&test, argc, argv);
}

#include "test_preview_geometry.moc"
