// The main window's popups on a real X server: where the settings, mirror-source and volume
// popups open at the screen's scale, and which presses on the desktop close them, the
// desktop itself telling which window shows at the pressed point. Run once per screen size.
#include "CorvaneMainWindow.h"
#include "DeviceNameMenuDialog.h"
#include "InputInjector.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuWidget.h"
#include "MainWindowTestAccess.h"
#include "Scale.h"
#include "ScreenRows.h"
#include "TestEnv.h"

#include <QDesktopWidget>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// Settings menu rows as the menu numbers them.
constexpr int kLanguageRow = 3;
constexpr int kInvitationRow = 4;
// The row that opens the device name dialog; while it is open, presses elsewhere leave the
// settings popup alone.
constexpr int kDeviceNameRow = 2;

// Away from the origin, so a popup placed in window coordinates instead of screen coordinates
// would be noticed, and so that the point (2, 2) lies on the desktop outside the window.
const QPoint kWindowPosition(40, 30);

// A child's geometry() is relative to its parent, so buttons need this mapping. The popups are
// windows of their own and their geometry() is already in screen coordinates.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

// Each test works on a fresh, exposed window. Most presses are handed straight to mousePressSlot()
// as screen points, which leaves out the pointer but not the question of which window shows there;
// only the voice button test sends real input.
class TestMainWindowPopups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void init();
    void cleanup();

    void popupsOpenBesideTheirButtons();
    void buttonsTogglePopups();
    void pressesAroundTheSettingsPopup_data();
    void pressesAroundTheSettingsPopup();
    void pressesAroundTheMirrorSourcePopup_data();
    void pressesAroundTheMirrorSourcePopup();
    void mirrorSourceChoiceSwitchesThePage();
    void voiceButtonClosesItsPopup();

private:
    Ui::CorvaneMainWindow *ui() const { return m_access->ui(); }
    QPoint windowPoint(int x, int y) const { return m_window->mapToGlobal(QPoint(x, y)); }
    void openSettings();
    void openMirrorSource();

    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
};

void TestMainWindowPopups::init()
{
    m_window = std::make_unique<CorvaneMainWindow>();
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    // A receiver is connected: its page holds the mirror-source buttons.
    ui()->stackedWidget_body->setCurrentWidget(ui()->page_connect_connected);
    ui()->stackedWidget_connected_body->setCurrentWidget(ui()->page_device_connected_connected);
    // Moved before it is shown, so the window appears at its final place and the points computed
    // later hold.
    m_window->move(kWindowPosition);
    m_window->show();
    // The X server must really show the window before it can be asked what lies at a point.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindowPopups::cleanup()
{
    m_access.reset();
    m_window.reset();
}

// click() triggers the button without any press on the X server. The button toggles, so the popup
// must be closed when this is called.
void TestMainWindowPopups::openSettings()
{
    ui()->btn_setting->click();
    QVERIFY(QTest::qWaitForWindowExposed(m_access->settingsMenu()));
}

// Toggles as well: called with the popup open it would close it, and the wait for exposure would
// fail.
void TestMainWindowPopups::openMirrorSource()
{
    ui()->btn_mirror_source_full_screen_text->click();
    QVERIFY(QTest::qWaitForWindowExposed(m_access->mirrorSourceWidget()));
}

// Positions at the screen's scale, truncated toward zero; the window measures the screen
// again when the desktop changes, whatever it measured before.
void TestMainWindowPopups::popupsOpenBesideTheirButtons()
{
    struct Expected {
        int screen; // width
        QSize window;
        QPoint mirrorSource; // in the window
        // Taken as a sum so that the popup's bottom edge is fixed whatever its height: y is this
        // number less the button's height and the popup's height.
        int settingsBottomGap; // window point y + button height + popup height
        // The y shows where the rounding happens: 2 − 176 = −174 plus the height 176 gives 2, and
        // −173 + 176 gives 3, though 2·s alone is 2.67 and would truncate to 2.
        QPoint voiceOffset; // x, and y + popup height, from the voice button
    };
    const QList<Expected> table = {
        { 1920, { 1000, 800 }, { 492, 520 }, 676, { -12, 2 } },
        // s = 1.3333334 in single precision: 2·s − 176 = −173.33 truncates to −173.
        { 2560, { 1266, 1000 }, { 625, 660 }, 868, { -16, 3 } },
    };
    const Expected *row = corvane::test::rowForThisScreen(table);
    // Ends the test before row is used, as a screen width missing from the table gives a null
    // pointer.
    QVERIFY2(row, corvane::test::noRowForThisScreen());

    // A deliberately wrong size: the comparison below can only hold if the signal makes the window
    // measure and size itself again.
    m_window->setFixedSize(300, 200);
    emit Scale::desktop()->resized(3);
    QCOMPARE(m_window->size(), row->window);

    ui()->btn_setting->click();
    QWidget *settings = m_access->settingsMenu();
    QVERIFY(settings->isVisible());
    // The 92 pixels are the same on both screens, while the vertical place comes from the table.
    QCOMPARE(settings->pos().x(), windowPoint(ui()->btn_setting->x() + 92, 0).x());
    QCOMPARE(settings->pos().y() + ui()->btn_setting->height() + settings->height(),
             windowPoint(0, row->settingsBottomGap).y());

    // Opening one popup must close the other, so the settings popup is left open up to here.
    ui()->btn_mirror_source_extend_screen_icon->click();
    QVERIFY(!settings->isVisible());
    QWidget *source = m_access->mirrorSourceWidget();
    QVERIFY(source->isVisible());
    QCOMPARE(source->pos(), windowPoint(row->mirrorSource.x(), row->mirrorSource.y()));

    // The voice button is on the mirroring page.
    ui()->stackedWidget_connected_body->setCurrentWidget(ui()->page_device_connected_mirroring);
    QCoreApplication::processEvents(); // laid out
    ui()->btn_mirror_voice->click();
    QWidget *voice = m_access->voiceWidget();
    QVERIFY(voice->isVisible());
    // Mapped to the screen because the popup's pos() is a screen position too.
    const QPoint button = ui()->btn_mirror_voice->mapToGlobal(QPoint(0, 0));
    QCOMPARE(voice->pos().x() - button.x(), row->voiceOffset.x());
    QCOMPARE(voice->pos().y() + voice->height() - button.y(), row->voiceOffset.y());
}

void TestMainWindowPopups::buttonsTogglePopups()
{
    openSettings();
    // Choosing the row opens the language popup next to the settings popup, which stays open
    // itself.
    m_access->settingsMenu()->slotChecked(kLanguageRow);
    QWidget *language = m_access->settingsMenu()->languageMenuWidget();
    QVERIFY(language->isVisible());
    // The settings button closes its popup with the sub-popups.
    ui()->btn_setting->click();
    QVERIFY(!m_access->settingsMenu()->isVisible());
    QVERIFY(!language->isVisible());

    openMirrorSource();
    // Any of the four buttons closes it again; the settings button closes it too.
    ui()->btn_mirror_source_extend_screen_text->click();
    QVERIFY(!m_access->mirrorSourceWidget()->isVisible());
    openMirrorSource();
    // One click does both: it closes the mirror-source popup and opens the settings popup.
    ui()->btn_setting->click();
    QVERIFY(!m_access->mirrorSourceWidget()->isVisible());
    QVERIFY(m_access->settingsMenu()->isVisible());
}

// Where a left press lands while the settings popup is open, and whether the popups stay.
void TestMainWindowPopups::pressesAroundTheSettingsPopup_data()
{
    // The text in "where" selects a branch in the test below. A new row needs its own branch
    // there, or the press lands at (0, 0).
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("on the settings button") << "button" << true;
    QTest::newRow("inside the popup") << "popup" << true;
    QTest::newRow("inside the language popup") << "language" << true;
    QTest::newRow("well inside the invitation popup") << "invitation centre" << true;
    QTest::newRow("5 px inside the invitation popup's edge") << "invitation edge" << false;
    QTest::newRow("on the window's body") << "window" << false;
    QTest::newRow("on the bare desktop") << "desktop" << false;
    QTest::newRow("on a window covering the popup") << "covered" << false;
    QTest::newRow("anywhere while the device name is edited") << "device name" << true;
}

void TestMainWindowPopups::pressesAroundTheSettingsPopup()
{
    QFETCH(QString, where);
    QFETCH(bool, staysOpen);
    openSettings();
    SettingsMenuWidget *settings = m_access->settingsMenu();
    QWidget *language = settings->languageMenuWidget();
    QWidget *invitation = settings->invitationMenuWidget();

    QPoint point;
    // Declared outside the branch so that, once shown, it still covers the popup when the press is
    // handled. In the other cases it is never shown.
    QWidget cover;
    if (where == "button") {
        point = globalRect(ui()->btn_setting).center();
    } else if (where == "popup") {
        point = settings->geometry().center();
    } else if (where == "language") {
        settings->slotChecked(kLanguageRow);
        QVERIFY(QTest::qWaitForWindowExposed(language));
        point = language->geometry().center();
    } else if (where.startsWith("invitation")) {
        settings->slotChecked(kInvitationRow);
        QVERIFY(QTest::qWaitForWindowExposed(invitation));
        const QRect rect = invitation->geometry();
        // Five pixels in from the left at half height, so only the distance to that one edge can
        // decide. The popup's outer margin counts as outside.
        point = where.endsWith("edge") ? QPoint(rect.left() + 5, rect.center().y()) : rect.center();
    } else if (where == "window") {
        point = windowPoint(150, 150);
    } else if (where == "desktop") {
        point = QPoint(2, 2);
    } else if (where == "covered") {
        // The same point as in the "popup" case, which stays open. A 20 by 20 window centred on it
        // is the only difference, so the popup's rectangle alone cannot give the right answer.
        point = settings->geometry().center();
        cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        cover.setGeometry(QRect(point - QPoint(10, 10), QSize(20, 20)));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
    } else if (where == "device name") {
        settings->slotChecked(kDeviceNameRow);
        QVERIFY(QTest::qWaitForWindowExposed(settings->deviceNameMenuDialog()));
        // The same point as on the bare desktop, which closes the popups; here the open name
        // dialog is what keeps them.
        point = QPoint(2, 2);
    }
    // Read before the press, because most cases never open a sub-popup. For the press on the
    // settings button staysOpen is true, yet the language popup is still expected to be hidden.
    const bool languageOpen = language->isVisible();
    const bool invitationOpen = invitation->isVisible();

    // Takes screen coordinates and has finished closing the popups when it returns, so the checks
    // need no wait.
    m_window->mousePressSlot(point.x(), point.y());
    QCOMPARE(settings->isVisible(), staysOpen);
    QCOMPARE(language->isVisible(), staysOpen && languageOpen);
    QCOMPARE(invitation->isVisible(), staysOpen && invitationOpen);
}

void TestMainWindowPopups::pressesAroundTheMirrorSourcePopup_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("on a mirror-source button") << "button" << true;
    QTest::newRow("inside the popup") << "centre" << true;
    QTest::newRow("5 px inside the popup's left edge") << "left" << false;
    QTest::newRow("5 px inside the popup's bottom edge") << "bottom" << false;
    QTest::newRow("on the window's body") << "window" << false;
}

void TestMainWindowPopups::pressesAroundTheMirrorSourcePopup()
{
    QFETCH(QString, where);
    QFETCH(bool, staysOpen);
    openMirrorSource();
    QWidget *source = m_access->mirrorSourceWidget();
    // Taken while the popup is open; the edge cases below are measured from this rectangle. A
    // "where" without a branch of its own presses the window's body.
    const QRect rect = source->geometry();
    QPoint point;
    if (where == "button")
        point = globalRect(ui()->btn_mirror_source_full_screen_icon).center();
    else if (where == "centre")
        point = rect.center();
    else if (where == "left")
        point = QPoint(rect.left() + 5, rect.center().y());
    else if (where == "bottom")
        point = QPoint(rect.center().x(), rect.bottom() - 5);
    else
        point = windowPoint(150, 150);
    m_window->mousePressSlot(point.x(), point.y());
    QCOMPARE(source->isVisible(), staysOpen);
}

void TestMainWindowPopups::mirrorSourceChoiceSwitchesThePage()
{
    QCOMPARE(ui()->stackedWidget_mirror_source->currentWidget(), ui()->page_mirror_source_full_screen);
    openMirrorSource();
    // The second row: extend the desktop.
    QMetaObject::invokeMethod(m_access->mirrorSourceWidget(), "slotChecked", Q_ARG(int, 2));
    QVERIFY(!m_access->mirrorSourceWidget()->isVisible());
    QCOMPARE(ui()->stackedWidget_mirror_source->currentWidget(), ui()->page_mirror_source_extend_screen);
    // The choice closed the popup, so it must be opened again before the next one.
    openMirrorSource();
    QMetaObject::invokeMethod(m_access->mirrorSourceWidget(), "slotChecked", Q_ARG(int, 1));
    QCOMPARE(ui()->stackedWidget_mirror_source->currentWidget(), ui()->page_mirror_source_full_screen);
}

// Real presses through the X server: the volume popup closes on a press outside it, and the
// press on the voice button that closes it does not open it again.
void TestMainWindowPopups::voiceButtonClosesItsPopup()
{
    using corvane::platform::InputInjector;
    std::unique_ptr<InputInjector> input = InputInjector::open();
    QVERIFY(input);
    // Moves, presses and releases the real pointer. The pause after the move lets the new position
    // arrive first; the longer one at the end runs the event loop so that the window handles both
    // button events.
    const auto click = [&](const QPoint &point) {
        input->movePointer(point);
        QTest::qWait(50);
        input->button(InputInjector::Button::Left, true);
        input->button(InputInjector::Button::Left, false);
        QTest::qWait(300);
    };
    ui()->stackedWidget_connected_body->setCurrentWidget(ui()->page_device_connected_mirroring);
    // The page has only just been switched to; its layout must be done before the button's place
    // on the screen is read below.
    QCoreApplication::processEvents();
    QWidget *voice = m_access->voiceWidget();
    const QPoint button = globalRect(ui()->btn_mirror_voice).center();

    click(button);
    QVERIFY(waitUntil([&] { return voice->isVisible(); }, kWaitMs));
    // This press is outside the popup and on its button at once: the first would close it and the
    // second open it again, and only the closing may remain.
    click(button);
    QVERIFY(waitUntil([&] { return !voice->isVisible(); }, kWaitMs));
    // A reopening could follow shortly after the closing, so the popup is checked once more after
    // a pause.
    QTest::qWait(300);
    QVERIFY(!voice->isVisible());

    // The button must open the popup again now: only the press that closed it is kept from opening
    // it.
    click(button);
    QVERIFY(waitUntil([&] { return voice->isVisible(); }, kWaitMs));
    click(windowPoint(150, 150));
    QVERIFY(waitUntil([&] { return !voice->isVisible(); }, kWaitMs));
}

QTEST_MAIN(TestMainWindowPopups)
#include "test_mainwindow_popups.moc"
