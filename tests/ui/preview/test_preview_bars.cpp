/*
 * Checks the button bars of the preview and viewer windows on their own, with a plain QWidget as
 * parent and no receiver. Clicks and synthetic events go in, and a signal spy collects the number
 * each bar reports; those numbers are the contract with the windows that use the bars. Other tests
 * cover state that outlasts a click, such as the drawing mode, the spinner and the checked pen, as
 * well as dragging and the layout sizes.
 */
#include "MouseInput.h"
#include "desktop_preview_bottom_menubar.h"
#include "desktop_preview_menubar.h"
#include "desktop_preview_second_menubar.h"
#include "desktop_radioview_menubar.h"
#include "desktop_radioview_menubar_fullscreen.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Takes the first argument of each recorded signal, in order, so one comparison covers the values,
// their order and their number.
QList<int> indexes(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &arguments : spy)
        out << arguments.at(0).toInt();
    return out;
}

// A name that does not match stops a debug build at the assertion, before the null pointer is
// used.
QPushButton *button(QWidget *bar, const char *name)
{
    auto *found = bar->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// Delivers the event directly, so the result does not depend on where the real cursor is.
void enter(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestPreviewBars : public QObject {
    Q_OBJECT
private slots:
    void toolBarReportsEveryButton();
    void drawAndControlModes();
    void screenshotSpinner();
    void toolBarDragsSidewaysWithinItsParent();
    void toolBarCellsFollowTheStretchFactors();
    void penBarKeepsOnePenChecked();
    void reopenTab();
    void viewerBars();
};

void TestPreviewBars::toolBarReportsEveryButton()
{
    QWidget window;
    desktop_preview_menubar bar(&window);
    QSignalSpy spy(&bar, &desktop_preview_menubar::onMenuClicked);
    button(&bar, "btnArrowDown")->click();
    button(&bar, "btnHome")->click();
    button(&bar, "btnBack")->click();
    enter(&bar);
    enter(&bar);
    // Entering the bar reports 7 each time, not just the first.
    QCOMPARE(indexes(spy), (QList<int> { 0, 1, 2, 7, 7 }));
}

void TestPreviewBars::drawAndControlModes()
{
    QWidget window;
    desktop_preview_menubar bar(&window);
    QSignalSpy spy(&bar, &desktop_preview_menubar::onMenuClicked);
    QPushButton *draw = button(&bar, "btnDraw");
    QPushButton *control = button(&bar, "btnControl");
    QVERIFY(!bar.isDrawMode());
    // Only the start of the style sheet is compared, so further rules may follow the icon.
    QVERIFY(control->styleSheet().startsWith(
        QStringLiteral("QPushButton{border-image: url(:/res/res/vedizezuv/icon_tool_btn_control_select.png);}")));

    draw->click();
    QVERIFY(bar.isDrawMode());
    QVERIFY(draw->styleSheet().startsWith(
        QStringLiteral("QPushButton{border-image: url(:/res/res/vedizezuv/icon_tool_btn_pen_select.png);}")));
    const QString drawLook = draw->styleSheet();
    // A second click on the pen while drawing reports 5 instead of 4 and leaves the button's look
    // as it was.
    draw->click();
    QCOMPARE(draw->styleSheet(), drawLook);
    control->click();
    QVERIFY(!bar.isDrawMode());
    control->click();
    draw->click();
    // Leaves drawing mode without a signal. The click after it reports 4 again, not 5, which shows
    // that the mode was really cleared.
    bar.resetState();
    QVERIFY(!bar.isDrawMode());
    draw->click();
    // In order: draw, draw again, control twice, draw, and draw after the reset.
    QCOMPARE(indexes(spy), (QList<int> { 4, 5, 3, 3, 4, 4 }));
}

void TestPreviewBars::screenshotSpinner()
{
    QWidget window;
    desktop_preview_menubar bar(&window);
    QSignalSpy spy(&bar, &desktop_preview_menubar::onMenuClicked);
    auto *stack = bar.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_button"));
    button(&bar, "btnScreenshot")->click();
    QCOMPARE(indexes(spy), QList<int> { 6 });
    QVERIFY(bar.isScreenShotLoading());
    bar.stopScreenShotLoading();
    QVERIFY(!bar.isScreenShotLoading());
    // Stopping when nothing is loading must be harmless and leave the button page in front.
    bar.stopScreenShotLoading();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_button"));
    button(&bar, "btnScreenshot")->click();
    // A reset also ends a running spinner, without stopScreenShotLoading() being called.
    bar.resetState();
    QVERIFY(!bar.isScreenShotLoading());
}

void TestPreviewBars::toolBarDragsSidewaysWithinItsParent()
{
    QWidget window;
    window.resize(800, 400);
    desktop_preview_menubar bar(&window);
    bar.setGeometry(100, 300, 312, 52);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy pressed(&bar, &desktop_preview_menubar::onMousePressed);

    // A right-button press neither starts a drag nor hides the pen bar.
    mouse_input::press(&bar, QPointF(10, 10), Qt::RightButton);
    // As a left-button drag this would have pushed the bar to the left edge.
    mouse_input::move(&bar, QPointF(-200, 10), Qt::RightButton);
    QCOMPARE(bar.pos(), QPoint(100, 300));
    QCOMPARE(pressed.count(), 0);
    mouse_input::release(&bar, QPointF(-200, 10), Qt::RightButton);

    mouse_input::press(&bar, QPointF(10, 10));
    QCOMPARE(pressed.count(), 1);
    // Positions are relative to the bar, which was gripped at (10, 10): the pointer went 50 right
    // and 30 down, so x goes from 100 to 150 while y stays at 300.
    mouse_input::move(&bar, QPointF(60, 40));
    QCOMPARE(bar.pos(), QPoint(150, 300));
    // The pointer is now 510 left of the grip, which would put the bar at -360; it stops at 0.
    mouse_input::move(&bar, QPointF(-500, -90));
    QCOMPARE(bar.pos(), QPoint(0, 300));
    // To the right the limit is the parent's width less the bar's own, 800 - 312 = 488, so the
    // whole bar stays visible.
    mouse_input::move(&bar, QPointF(2000, 10));
    QCOMPARE(bar.pos(), QPoint(800 - 312, 300));
    mouse_input::release(&bar, QPointF(2000, 10));
    mouse_input::move(&bar, QPointF(10, 10));
    QCOMPARE(bar.pos(), QPoint(800 - 312, 300));
}

void TestPreviewBars::toolBarCellsFollowTheStretchFactors()
{
    QWidget window;
    desktop_preview_menubar bar(&window);
    desktop_preview_second_menubar penBar(&window);
    bar.setGeometry(0, 0, 312, 52);
    penBar.setGeometry(0, 100, 252, 64);
    window.resize(400, 300);
    // The bars were created before this call, so they are shown with their parent and their
    // layouts have set the sizes measured below.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char *name : { "btnHome", "btnBack", "btnControl", "btnDraw", "btnScreenshot" })
        QCOMPARE(button(&bar, name)->size(), QSize(44, 44));
    QCOMPARE(button(&bar, "btnArrowDown")->size(), QSize(24, 24));
    // A 44-pixel button in a bar 52 high leaves 4 pixels above and below it.
    QCOMPARE(button(&bar, "btnHome")->mapTo(&bar, QPoint(0, 0)), QPoint(36, 4));
    // The pen bar's columns add up to 250 of its 252 pixels: each gets a pixel or two more.
    for (const char *name : { "btnPenBlack", "btnPenRed", "btnPenYellow", "btnPenBlue" }) {
        const QSize size = button(&penBar, name)->size();
        // Only the width may be off by one, from sharing out the spare pixels; the height must be
        // exact.
        QVERIFY2(qAbs(size.width() - 32) <= 1 && size.height() == 32, qPrintable(name));
    }
    QCOMPARE(button(&penBar, "btnClear")->size(), QSize(44, 44));
}

void TestPreviewBars::penBarKeepsOnePenChecked()
{
    QWidget window;
    desktop_preview_second_menubar bar(&window);
    QSignalSpy spy(&bar, &desktop_preview_second_menubar::onSecondMenuClicked);
    QCOMPARE(bar.checkedPen(), 1);
    button(&bar, "btnPenBlack")->click();
    QCOMPARE(bar.checkedPen(), 0);
    // Clicking the checked pen does not uncheck it, but the click is still reported, hence the two
    // zeros in the list below.
    button(&bar, "btnPenBlack")->click();
    QCOMPARE(bar.checkedPen(), 0);
    button(&bar, "btnPenYellow")->click();
    button(&bar, "btnPenBlue")->click();
    button(&bar, "btnClear")->click();
    // Clearing reports 4 but is not a pen, so blue stays checked.
    QCOMPARE(bar.checkedPen(), 3);
    button(&bar, "btnPenRed")->click();
    QCOMPARE(indexes(spy), (QList<int> { 0, 0, 2, 3, 4, 1 }));
    bar.selectDefaultPen();
    QCOMPARE(bar.checkedPen(), 1);
}

void TestPreviewBars::reopenTab()
{
    QWidget window;
    desktop_preview_bottom_menubar tab(&window);
    QSignalSpy spy(&tab, &desktop_preview_bottom_menubar::onBottomMenuClicked);
    button(&tab, "btnArrowUp")->click();
    enter(&tab);
    enter(&tab);
    // The click reports 0 and each entry of the pointer reports 1, a numbering separate from the
    // tool bar's, where entering is 7.
    QCOMPARE(indexes(spy), (QList<int> { 0, 1, 1 }));
}

void TestPreviewBars::viewerBars()
{
    QWidget window;
    desktop_radioview_menubar windowed(&window);
    desktop_radioview_menubar_fullscreen full(&window);
    QSignalSpy windowedSpy(&windowed, &desktop_radioview_menubar::onMenuClicked);
    QSignalSpy fullSpy(&full, &desktop_radioview_menubar_fullscreen::onMenuClicked);
    // The casts give both bars one common type, which the braced list needs, so the same checks
    // run on each.
    for (QWidget *bar : { static_cast<QWidget *>(&windowed), static_cast<QWidget *>(&full) }) {
        QVERIFY(bar->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!button(bar, "btn_voice")->isCheckable());
        button(bar, "btn_voice")->click();
        button(bar, "btn_voice")->click();
        button(bar, "btn_close")->click();
    }
    // The two buttons have different names but both report 0; which bar sent it tells whether full
    // screen is being entered or left.
    button(&windowed, "btn_full_screen")->click();
    button(&full, "btn_normal_screen")->click();
    // The sound button cannot be checked: every click reports "sound off".
    QCOMPARE(indexes(windowedSpy), (QList<int> { 1, 1, 3, 0 }));
    QCOMPARE(indexes(fullSpy), (QList<int> { 1, 1, 3, 0 }));
}

// Widgets need a full QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestPreviewBars)
#include "test_preview_bars.moc"
