// The main window's popups in the whole program under Xvfb, driven with XTest: a popup
// opened by a click closes at a click elsewhere on the desktop, and choosing a mirror source
// switches the connected page. The popups are found as the X server's mapped top-level
// windows; each step leaves a screenshot in the gallery folder.
#include "BoxCommandChannel.h"
#include "BoxDiscovery.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxNamespace.h"
#include "MainWindowPoints.h"
#include "ProgramUnderTest.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "XWindowState.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// Points of the window at scale 1 (the panel sits 100 pixels inside the window).
const QPoint kInvitationRow(186, 586);
const QPoint kMirrorSourceButton(554, 513);
// The mirror-source popup opens at this window point; its second row extends the desktop.
const QPoint kMirrorSourcePopup(492, 520);
const QPoint kExtendScreenRow(95, 48);
// The source line of the connected page, where its two pages differ.
const QRect kMirrorSourceLine(292, 503, 608, 20);
// Points of the invitation popup at scale 1, from its top-left corner.
const QPoint kAutoAcceptRow(68, 30);
const QPoint kNotifyMeRow(68, 66);

QString storedSetting(const QString &key)
{
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(key).toString();
}

} // namespace

class TestE2ePopups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void settingsPopupClosesOnADesktopClick();
    void invitationChoiceLeavesTheSettingsOpen();
    void mirrorSourceChoiceSwitchesThePage();

private:
    // The mapped window whose top-left corner is at a point of the main window.
    bool popupShownAt(const QPoint &windowPoint);
    // The window that a click at a point of the main window maps; null when none comes.
    QRect clickOpens(const QPoint &windowPoint);
    QImage grabWindowPart(const QRect &windowRect) const;

    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
    XWindowState m_windows;
};

void TestE2ePopups::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(m_boxNetns.setUp(&error), qPrintable(error));
    bool listening = false;
    m_boxNetns.run([&](ReceiverBox &box) {
        listening = listenForConnection(box);
    });
    QVERIFY(listening);
    QVERIFY2(m_program.startOnBoxNetwork(&error), qPrintable(error));
}

void TestE2ePopups::cleanupTestCase()
{
    m_program.stop();
}

bool TestE2ePopups::popupShownAt(const QPoint &windowPoint)
{
    const QPoint corner = m_program.windowOrigin() + windowPoint;
    for (const QRect &rect : m_windows.mappedWindows()) {
        if (rect.topLeft() == corner)
            return true;
    }
    return false;
}

QRect TestE2ePopups::clickOpens(const QPoint &windowPoint)
{
    const QList<QRect> before = m_windows.mappedWindows();
    m_program.click(windowPoint);
    QRect opened;
    waitUntil([&] {
        for (const QRect &rect : m_windows.mappedWindows())
            if (!before.contains(rect))
                opened = rect;
        return !opened.isNull();
    }, kWaitMs);
    return opened;
}

QImage TestE2ePopups::grabWindowPart(const QRect &windowRect) const
{
    const QRect rect = windowRect.translated(m_program.windowOrigin());
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

void TestE2ePopups::settingsPopupClosesOnADesktopClick()
{
    const QList<QRect> windowsBefore = m_windows.mappedWindows();
    m_program.click(kSettingsButton);
    QRect popup;
    QVERIFY(waitUntil([&] {
        for (const QRect &rect : m_windows.mappedWindows())
            if (!windowsBefore.contains(rect))
                popup = rect;
        return !popup.isNull();
    }, kWaitMs));
    m_program.screenshot(QStringLiteral("popups-01-settings-open"));

    // A press on the bare desktop, outside every window of the program: the popup goes,
    // whatever else the desktop maps meanwhile.
    m_program.click(QPoint(4, 4) - m_program.windowOrigin());
    QVERIFY(waitUntil([&] { return !m_windows.mappedWindows().contains(popup); }, kWaitMs));
    m_program.screenshot(QStringLiteral("popups-02-settings-closed"));
}

// Each choice in the invitation popup is stored and closes that popup alone: the settings
// stay open for the next choice.
void TestE2ePopups::invitationChoiceLeavesTheSettingsOpen()
{
    const QRect settingsPopup = clickOpens(kSettingsButton);
    QVERIFY(!settingsPopup.isNull());
    const struct {
        QPoint row;
        const char *stored;
    } choices[] = { { kNotifyMeRow, "0" }, { kAutoAcceptRow, "1" } };
    for (const auto &choice : choices) {
        const QRect invitationPopup = clickOpens(kInvitationRow);
        QVERIFY(!invitationPopup.isNull());
        m_program.click(invitationPopup.topLeft() + choice.row - m_program.windowOrigin());
        QVERIFY(waitUntil([&] { return storedSetting(QStringLiteral("invate_cast_auto_accept")) == choice.stored; },
            kWaitMs));
        QVERIFY(waitUntil([&] { return !m_windows.mappedWindows().contains(invitationPopup); }, kWaitMs));
        QVERIFY(m_windows.mappedWindows().contains(settingsPopup));
    }
    m_program.screenshotScreen(QStringLiteral("popups-02b-invitation-chosen"));

    m_program.click(QPoint(4, 4) - m_program.windowOrigin());
    QVERIFY(waitUntil([&] { return !m_windows.mappedWindows().contains(settingsPopup); }, kWaitMs));
}

void TestE2ePopups::mirrorSourceChoiceSwitchesThePage()
{
    QVERIFY(m_program.connectByTyping(BoxNamespace::boxAddress().toString()));
    QTest::qWait(500);
    const QImage fullScreenLine = grabWindowPart(kMirrorSourceLine);

    m_program.click(kMirrorSourceButton);
    QVERIFY(waitUntil([&] { return popupShownAt(kMirrorSourcePopup); }, kWaitMs));
    m_program.screenshot(QStringLiteral("popups-03-mirror-source-open"));

    m_program.click(kMirrorSourcePopup + kExtendScreenRow);
    QVERIFY(waitUntil([&] { return !popupShownAt(kMirrorSourcePopup); }, kWaitMs));
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("extend_screen_enable")).toString(), QStringLiteral("1"));
    QVERIFY(waitUntil([&] { return grabWindowPart(kMirrorSourceLine) != fullScreenLine; }, kWaitMs));
    m_program.screenshot(QStringLiteral("popups-04-extend-screen"));

    m_program.click(kDisconnectButton);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 4")));
}

QTEST_MAIN(TestE2ePopups)
#include "test_e2e_popups.moc"
