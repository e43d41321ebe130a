// The sender as a presenter uses it: the real program under Xvfb, driven with XTest, against
// the scripted box in a second network namespace (both sides on their fixed ports). Each
// step leaves a screenshot in the gallery folder.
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

#include <QSettings>
#include <QTest>

#include <X11/keysym.h>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// Points of the window at scale 1 (the panel sits 100 pixels inside the window).
const QPoint kConnectButton(712, 252);
// The first receiver of the list, under its section title.
const QPoint kFirstListRow(432, 419);

// What the box says about itself: a newer receiver, with or without a PIN, or an older one.
const QByteArray kPinBox = R"({"name":"Meeting Room","feature":"100040","id":"00AABBCCDDEE"})";
const QByteArray kOlderBox = R"({"name":"Old Room","feature":"0","id":"00AABBCCDDEF"})";
// The one secret the box accepts; pinProtectedBox types a different one first to get refused.
const QString kPin = QStringLiteral("246810");

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one box and one running
// program. Log lines and received messages pile up over the run, so goodbyes are expected as 1,
// then 2, then 3, and moving or dropping a test shifts the later numbers.
class TestE2eMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void boxIsDiscovered();
    void clickOnTheListConnects();
    void typedAddressConnects();
    void disconnectSaysGoodbyeToNewerBox();
    void pinProtectedBox();
    void olderBoxGetsGoodbyeOnCommandChannel();
    void settingsHoldNameSoundAndHistory();
    void closeButtonEndsTheProgram();

private:
    // Declared outside the private slots section, so Qt Test does not run these helpers as tests.
    void connectByTyping();
    QList<QByteArray> messengerLines(const QByteArray &key);
    QByteArray commandChannelBytes();

    // Declared before the program, so it is destroyed after it: the network outlives the process
    // that uses it.
    BoxNamespace m_boxNetns;
    ProgramUnderTest m_program;
};

void TestE2eMainWindow::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(m_boxNetns.setUp(&error), qPrintable(error));
    bool listening = false;
    m_boxNetns.run([&](ReceiverBox &box) {
        box.discovery().setAnswer("Zorvinbox:Meeting Room:a:b:c:sn=SN7:id=00:aa:bb:cc:dd:ee");
        // The calls are chained, so the first channel that cannot listen skips the rest and leaves
        // listening false.
        listening = box.discovery().listen({ BoxNamespace::broadcastAddress(), QHostAddress::Broadcast })
            && box.commandChannel().listen() && box.messenger().listen() && box.keepAlive().listen();
        box.commandChannel().setServerInfo(kNewerBox);
        box.commandChannel().setAcceptedSecrets({ kPin });
    });
    QVERIFY(listening);
    // The program starts only once the box listens, so that its first discovery query can already
    // be answered.
    QVERIFY2(m_program.startOnBoxNetwork(&error), qPrintable(error));
    QVERIFY(m_program.waitForLog(QStringLiteral("Start by EXE")));
    m_program.screenshot(QStringLiteral("01-started"));
}

void TestE2eMainWindow::cleanupTestCase()
{
    // Also runs after closeButtonEndsTheProgram, so stop() has to cope with a program that has
    // already ended.
    m_program.stop();
}

QList<QByteArray> TestE2eMainWindow::messengerLines(const QByteArray &key)
{
    return m_boxNetns.get<QList<QByteArray>>([&](ReceiverBox &box) { return box.messenger().linesContaining(key); });
}

QByteArray TestE2eMainWindow::commandChannelBytes()
{
    return m_boxNetns.get<QByteArray>([](ReceiverBox &box) { return box.commandChannel().allReceived(); });
}

void TestE2eMainWindow::boxIsDiscovered()
{
    // Proves the asking half only: a query from the program has reached the box.
    QVERIFY(waitUntil(
        [&] { return m_boxNetns.get<bool>([](ReceiverBox &box) { return !box.discovery().queries().isEmpty(); }); },
        kWaitMs));
    QTest::qWait(1500); // the answer reaches the list
    m_program.screenshot(QStringLiteral("02-box-in-list"));
}

void TestE2eMainWindow::clickOnTheListConnects()
{
    m_program.click(kFirstListRow);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 3")));
    QVERIFY(m_program.waitForLog(QStringLiteral("connect device: \"10.77.0.2\" \"Meeting Room\"")));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("03-connected-from-list"));
    m_program.click(kDisconnectButton);
    // The click returns before the box has heard anything, hence the wait. This is the first
    // goodbye of the run.
    QVERIFY(waitUntil([&] { return messengerLines("\"disconnect\": \"N\"").size() == 1; }, kWaitMs));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 4")));
}

// Click the prompt, type the box's address, Return.
void TestE2eMainWindow::connectByTyping()
{
    // The click gives the field the focus that the typed text needs. Nothing here waits for a
    // connection, so callers count the log lines beforehand and wait for one more.
    m_program.click(kPlaceholder);
    m_program.type(BoxNamespace::boxAddress().toString());
    m_program.pressKey(XK_Return);
}

void TestE2eMainWindow::typedAddressConnects()
{
    // The log still holds the line from the connection made through the list. With 1 counted here,
    // the wait below needs a second one and cannot pass on the old one.
    const int connectedBefore = m_program.logCount(QStringLiteral("Notify Status: 3"));
    connectByTyping();
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 3"), connectedBefore + 1));
    QVERIFY(waitUntil([&] { return messengerLines("reportClientInfo").size() >= 2; }, kWaitMs));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("04-connected-typed"));
}

void TestE2eMainWindow::disconnectSaysGoodbyeToNewerBox()
{
    m_program.click(kDisconnectButton);
    QVERIFY(waitUntil([&] { return messengerLines("\"disconnect\": \"N\"").size() == 2; }, kWaitMs));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 4"), 2));
    // Checked only after the messenger goodbye and the status have arrived, when a goodbye on the
    // command channel would be due too. It covers all bytes since the start of the run.
    QVERIFY(!commandChannelBytes().contains("sayByebye"));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("05-disconnected"));
}

void TestE2eMainWindow::pinProtectedBox()
{
    // Changed while the box keeps running, and before connecting, so that the next handshake
    // already asks for a PIN.
    m_boxNetns.run([](ReceiverBox &box) { box.commandChannel().setServerInfo(kPinBox); });
    const int failedBefore = m_program.logCount(QStringLiteral("Notify Status: 2"));
    connectByTyping();
    QTest::qWait(2000); // the handshake, then the PIN notice
    m_program.screenshot(QStringLiteral("06-pin-notice"));
    // Goes to whatever has the focus, so the PIN notice must be up by now; the fixed wait above
    // gives it time.
    m_program.type(QStringLiteral("135791"));
    m_program.pressKey(XK_Return);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 2"), failedBefore + 1));
    // The command and the PIN each end in CR LF, so this also shows that the PIN arrived whole and
    // without extra digits.
    QVERIFY(commandChannelBytes().contains("CHECKPASSWORD\r\n135791\r\n"));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("07-pin-wrong"));

    // Counted after the refused attempt, so only a connection made with the right PIN can satisfy
    // the wait below.
    const int connectedBefore = m_program.logCount(QStringLiteral("Notify Status: 3"));
    m_program.click(kConnectButton); // the address is still in the field
    QTest::qWait(2000);
    m_program.type(kPin);
    m_program.pressKey(XK_Return);
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 3"), connectedBefore + 1));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("08-pin-connected"));
    m_program.click(kDisconnectButton);
    QVERIFY(waitUntil([&] { return messengerLines("\"disconnect\": \"N\"").size() == 3; }, kWaitMs));
}

void TestE2eMainWindow::olderBoxGetsGoodbyeOnCommandChannel()
{
    m_boxNetns.run([](ReceiverBox &box) { box.commandChannel().setServerInfo(kOlderBox); });
    const int connectedBefore = m_program.logCount(QStringLiteral("Notify Status: 3"));
    connectByTyping();
    QVERIFY(m_program.waitForLog(QStringLiteral("is old Server version")));
    QVERIFY(m_program.waitForLog(QStringLiteral("Notify Status: 3"), connectedBefore + 1));
    QTest::qWait(500);
    m_program.screenshot(QStringLiteral("09-older-connected"));
    m_program.click(kDisconnectButton);
    // Built with the name from the settings, because it differs between machines: a name of Desk
    // gives sayByebye, Desk, 2 and an empty line, each ended by CR LF.
    const QByteArray goodbye = QStringLiteral("sayByebye\r\n%1\r\n2\r\n\r\n").arg(readClientName()).toUtf8();
    QVERIFY(waitUntil([&] { return commandChannelBytes().contains(goodbye); }, kWaitMs));
    // The three are those of the list, typed and PIN sessions, so this disconnect added none.
    QCOMPARE(messengerLines("\"disconnect\": \"N\"").size(), 3); // nothing on the messenger line
}

void TestE2eMainWindow::settingsHoldNameSoundAndHistory()
{
    // Read while the program is still running, so the checks see only what it has already written
    // to the file.
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("sound_enable")).toString(), QStringLiteral("1"));
    const QString clientName = settings.value(QStringLiteral("client_name")).toString();
    QVERIFY(!clientName.isEmpty());
    QVERIFY(clientName.size() <= 16);
    // The box connected three times (from the list, typed, with its PIN) is remembered once.
    const QString history = settings.value(QStringLiteral("/other/historyConnectData")).toString();
    QVERIFY2(history.contains(QStringLiteral("Meeting Room")), qPrintable(history));
    // Counts occurrences in the stored text, so a second entry for the same box would give 2. The
    // older box is called Old Room and does not add to it.
    QCOMPARE(history.count(QStringLiteral("Meeting Room")), 1);
}

void TestE2eMainWindow::closeButtonEndsTheProgram()
{
    m_program.click(kCloseButton);
    QVERIFY(m_program.waitForExit());
    // Waiting for the exit does not tell a crash from a proper end, so the status is checked
    // before the exit code, which means something only after a normal exit.
    QCOMPARE(m_program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.process().exitCode(), 0);
    // The log is read back from its file, so it can still be searched after the process has gone.
    QVERIFY(m_program.waitForLog(QStringLiteral("CorvaneMainWindow::exitApp")));
}

QTEST_MAIN(TestE2eMainWindow)
#include "test_e2e_mainwindow.moc"
