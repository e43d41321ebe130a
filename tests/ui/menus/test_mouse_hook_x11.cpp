/*
 * Checks the desktop-wide mouse hook on a real X11 display by injecting pointer moves and button
 * events and comparing the positions it reports. The hook is one shared object, started once
 * before the tests, and a single spy records its signal throughout. Before each test, init waits
 * for late events and empties the spy, so a test sees only its own presses. The last test stops
 * the hook and has to start it again.
 */
#include "InputInjector.h"
#include "desktop_hooks_mouse.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using corvane::platform::InputInjector;

namespace {

// A window that counts the presses it gets: the watch must leave them to it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestMouseHookX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void leftPressOutsideAnyWindowIsReportedOnce();
    void otherButtonsAndReleasesAreNot();
    void pressOnOwnWindowIsReportedAndStillDelivered();
    void nothingAfterStopUntilStartedAgain();

private:
    void click(InputInjector::Button button, const QPoint &at);
    // Lets every press injected so far arrive, then reports what the hook emitted.
    QList<QVariantList> settle();

    // Null until initTestCase opens it; a failure there makes QTest skip the tests, so they can
    // use it unchecked.
    std::unique_ptr<InputInjector> m_input;
    std::unique_ptr<QSignalSpy> m_spy;
};

void TestMouseHookX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_input = InputInjector::open();
    QVERIFY(m_input);
    auto *hooks = desktop_hooks_mouse::instance();
    m_spy = std::make_unique<QSignalSpy>(hooks, &desktop_hooks_mouse::mousePress);
    // As the main window starts it: installed, then started (installed a second time).
    hooks->installHook();
    hooks->startHook();
}

// The wait must precede the clearing: a press from the previous test that arrived after it would
// be counted in this one.
void TestMouseHookX11::init()
{
    settle();
    m_spy->clear();
}

// The pointer moves first, since a button event happens wherever the pointer is.
void TestMouseHookX11::click(InputInjector::Button button, const QPoint &at)
{
    m_input->movePointer(at);
    m_input->button(button, true);
    m_input->button(button, false);
}

QList<QVariantList> TestMouseHookX11::settle()
{
    // Presses still in flight on the server arrive well within this.
    QTest::qWait(300);
    // Copies the reports and leaves the spy filled, so a second call returns the earlier ones too.
    QList<QVariantList> out;
    for (const auto &args : *m_spy)
        out << args;
    return out;
}

void TestMouseHookX11::leftPressOutsideAnyWindowIsReportedOnce()
{
    click(InputInjector::Button::Left, QPoint(150, 250));
    QVERIFY(m_spy->wait(5000));
    // wait returns at the first report; the pause in settle gives a duplicate time to show up. The
    // extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(settle(), (QList<QVariantList> { { 150, 250 } }));
}

void TestMouseHookX11::otherButtonsAndReleasesAreNot()
{
    click(InputInjector::Button::Right, QPoint(300, 100));
    click(InputInjector::Button::Middle, QPoint(310, 110));
    m_input->button(InputInjector::Button::Left, true);
    // The middle click left the pointer at (310, 110), so the left press is expected there.
    // Waiting for it before moving on means that a report at (320, 120) could only come from the
    // release.
    QVERIFY(m_spy->wait(5000));
    m_input->movePointer(QPoint(320, 120)); // the button is released elsewhere
    m_input->button(InputInjector::Button::Left, false);
    QCOMPARE(settle(), (QList<QVariantList> { { 310, 110 } }));
}

void TestMouseHookX11::pressOnOwnWindowIsReportedAndStillDelivered()
{
    PressCounter window;
    window.setGeometry(400, 300, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint inside = window.mapToGlobal(QPoint(50, 40));
    click(InputInjector::Button::Left, inside);
    // The window and the hook receive the press separately, so this polls for the window's copy
    // before the hook's reports are compared.
    QTRY_COMPARE_WITH_TIMEOUT(window.presses, 1, 5000);
    QCOMPARE(settle(), (QList<QVariantList> { { inside.x(), inside.y() } }));
}

void TestMouseHookX11::nothingAfterStopUntilStartedAgain()
{
    auto *hooks = desktop_hooks_mouse::instance();
    hooks->stopHook();
    click(InputInjector::Button::Left, QPoint(50, 60));
    // wait returns false when a full second passes without a report.
    QVERIFY(!m_spy->wait(1000));

    // Installed but not enabled: still silent.
    hooks->installHook();
    click(InputInjector::Button::Left, QPoint(70, 80));
    QVERIFY(!m_spy->wait(1000));

    hooks->startHook();
    click(InputInjector::Button::Left, QPoint(90, 100));
    QVERIFY(m_spy->wait(5000));
    // A single entry also shows that the two presses made while the hook was silent were dropped,
    // not held back until the start.
    QCOMPARE(settle(), (QList<QVariantList> { { 90, 100 } }));
}

QTEST_MAIN(TestMouseHookX11)
#include "test_mouse_hook_x11.moc"
