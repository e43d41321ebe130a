/*
 * Checks the mouse hook where the desktop-wide watch cannot be set up: it logs the failure and
 * still reports left presses on the program's own windows until it is stopped. The hook is a
 * single shared object, installed and started before the window exists.
 */
#include "LogCapture.h"
#include "desktop_hooks_mouse.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

class TestMouseHookOffscreen : public QObject {
    Q_OBJECT
private slots:
    void withoutDesktopWatchOnlyOwnPressesAreReported();
};

void TestMouseHookOffscreen::withoutDesktopWatchOnlyOwnPressesAreReported()
{
    // Must exist before the hook is installed, because installHook and startHook are each expected
    // to log the failure, giving 2.
    LogCapture log;
    auto *hooks = desktop_hooks_mouse::instance();
    QSignalSpy presses(hooks, &desktop_hooks_mouse::mousePress);
    hooks->installHook();
    hooks->startHook();
    QCOMPARE(log.count(QStringLiteral("Set mouse hook failed")), 2);

    QWidget window;
    auto *child = new QWidget(&window);
    // The child covers the window's top left corner, so a press at (20, 30) lands on it.
    child->setGeometry(0, 0, 100, 100);
    window.setGeometry(200, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow *handle = window.windowHandle();

    // A press on the child travels through the window and the child: reported once.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseClick(handle, Qt::RightButton, {}, QPoint(40, 50));
    QCOMPARE(presses.count(), 1);
    // The report is in screen coordinates. Asking the window for them keeps the check valid
    // wherever the window ends up.
    QCOMPARE(presses.first(), (QVariantList { window.mapToGlobal(QPoint(20, 30)).x(),
                                              window.mapToGlobal(QPoint(20, 30)).y() }));

    hooks->stopHook();
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(20, 30));
    QCOMPARE(presses.count(), 1);
}

QTEST_MAIN(TestMouseHookOffscreen)
#include "test_mouse_hook_offscreen.moc"
