// Receiver sessions against the scripted box: the PIN entry, Return in the field, the
// history record, the goodbye to older receivers (and the window waiting for it when it
// goes), and one mirroring session at a time.
#include "BoxCommandChannel.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "CorvaneMainWindow.h"
#include "HistoryConnectDataHelper.h"
#include "MainWindowNetwork.h"
#include "MainWindowTestAccess.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "desktop_rtsp.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QString kBoxIp = QStringLiteral("127.0.0.2");
// On the namespace's link but answered by nobody: a connection there waits for its timeout.
const QString kSilentAddress = QStringLiteral("127.100.0.50");

} // namespace

class TestMainWindowSessions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pinEntryThatIsNotSixDigits_data();
    void pinEntryThatIsNotSixDigits();
    void returnConnectsOnlyFromTheField();
    void historyRecord_data();
    void historyRecord();
    void olderReceiverGetsGoodbyeOnItsOwnThread();
    void windowWaitsForARunningGoodbye();
    void oneMirroringSessionAtATime();

private:
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
};

void TestMainWindowSessions::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(giveNamespaceANetwork(&error), qPrintable(error));
}

void TestMainWindowSessions::init()
{
    m_box = std::make_unique<ReceiverBox>(QHostAddress(kBoxIp));
    QVERIFY(m_box->messenger().listen());
    QVERIFY(m_box->keepAlive().listen());
    QVERIFY(m_box->commandChannel().listen());
    m_window = std::make_unique<CorvaneMainWindow>();
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
}

void TestMainWindowSessions::cleanup()
{
    m_access.reset();
    m_window.reset();
    m_box.reset();
}

void TestMainWindowSessions::pinEntryThatIsNotSixDigits_data()
{
    QTest::addColumn<QString>("pin");
    QTest::newRow("five digits") << "12345";
    QTest::newRow("six with a letter") << "12345a";
    QTest::newRow("seven digits") << "1234567";
    QTest::newRow("empty") << "";
}

// A PIN that is not six digits fails at once; the receiver is not asked.
void TestMainWindowSessions::pinEntryThatIsNotSixDigits()
{
    QFETCH(QString, pin);
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb"), QStringLiteral("Box"), false, true, true, true, true,
        false);
    QVERIFY(!m_access->uiEnabled());
    QCOMPARE(m_access->visibleNotices(), QStringList { "PassWordToastDialog" });
    m_window->slotPasswordInputOKEvent(pin);
    QCOMPARE(m_window->currentStatus(), int(STATUS_CONNECT_FAILED));
    QVERIFY(m_access->uiEnabled());
    // A typed attempt: the field shows its error line.
    QVERIFY(m_access->ui()->widget_device_input_error_text->isVisibleTo(m_window.get()));
    QTest::qWait(300);
    QVERIFY(!m_box->commandChannel().allReceived().contains("CHECKPASSWORD"));
}

// Return connects only while the field has the focus; any other key does nothing.
void TestMainWindowSessions::returnConnectsOnlyFromTheField()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(m_access->uiEnabled(), true);
    QCOMPARE(m_window->currentStatus(), -1);

    m_window->slotPlaceHolderTextWidgetClicked();
    QLineEdit *field = m_access->ui()->lineEdit_input;
    QVERIFY(waitUntil([&] { return field->hasFocus(); }, kWaitMs));
    QTest::keyClicks(field, QStringLiteral("127.0.0.2x"));
    QCOMPARE(field->text(), QStringLiteral("127.0.0.2")); // digits and dots only
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(m_window->currentStatus(), -1);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!m_access->uiEnabled()); // connecting
    QCOMPARE(m_access->ui()->stackedWidget_btn_device_connect->currentWidget()->objectName(),
        QStringLiteral("page_btn_device_connecting"));
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
    QCOMPARE(m_access->serverIp(), kBoxIp);
    QVERIFY(m_access->uiEnabled());
    // The field is emptied and the button back for the next time.
    QVERIFY(field->text().isEmpty());
    QCOMPARE(m_access->ui()->stackedWidget_btn_device_connect->currentWidget()->objectName(),
        QStringLiteral("page_btn_device_connect"));
}

void TestMainWindowSessions::historyRecord_data()
{
    QTest::addColumn<bool>("fromHistory");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("discovered receiver") << false << "aa:bb:cc:00:11:22" << true;
    QTest::newRow("receiver from the history") << true << "aa:bb:cc:00:11:23" << false;
    QTest::newRow("receiver without MAC") << false << "" << false;
}

void TestMainWindowSessions::historyRecord()
{
    QFETCH(bool, fromHistory);
    QFETCH(QString, mac);
    QFETCH(bool, recorded);
    HistoryConnectDataHelper *history = HistoryConnectDataHelper::instance();
    const int before = history->records().size();
    m_window->slotConnectDevice(kBoxIp, mac, QStringLiteral("Hall"), fromHistory, false, true, false, true, false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
    QCOMPARE(history->records().size(), before + (recorded ? 1 : 0));
    if (recorded) {
        QCOMPARE(history->records().last().mac, mac);
        QVERIFY(readSetting(QStringLiteral("/other/historyConnectData")).contains(mac));
    }
}

// The goodbye goes out on its own thread with the client name and 2, while the window is
// already back on the receiver list.
void TestMainWindowSessions::olderReceiverGetsGoodbyeOnItsOwnThread()
{
    saveClientName(QStringLiteral("Lecture PC"));
    m_window->slotConnectDevice(kBoxIp, QString(), QStringLiteral("Old Box"), false, false, false, false, false, false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
    QVERIFY(!m_access->messenger());
    m_access->ui()->btn_disconnect->click();
    QCOMPARE(m_window->currentStatus(), int(STATUS_DISCONNECTED));
    QCOMPARE(m_access->ui()->stackedWidget_body->currentWidget()->objectName(), QStringLiteral("page_connect_connect"));
    QVERIFY(!m_access->hasOldConnectManager());
    QVERIFY(waitUntil(
        [&] { return m_box->commandChannel().allReceived().contains("sayByebye\r\nLecture PC\r\n2\r\n\r\n"); },
        kWaitMs));
    QVERIFY(m_box->messenger().linesContaining("disconnect").isEmpty());
}

// A goodbye still waiting for its connection when the window goes: the window waits for
// it (a few seconds at most) instead of destroying a running thread, which would end the
// process.
void TestMainWindowSessions::windowWaitsForARunningGoodbye()
{
    m_access->sayGoodbyeTo(kSilentAddress);
    QVERIFY(waitUntil([&] { return m_access->goodbyeRunning(); }, kWaitMs));
    QElapsedTimer elapsed;
    elapsed.start();
    m_access.reset();
    m_window.reset();
    QVERIFY(elapsed.elapsed() < 10000);
}

// A late "allowed" or an accepted invitation while mirroring starts no second session.
void TestMainWindowSessions::oneMirroringSessionAtATime()
{
    m_window->slotConnectDevice(kBoxIp, QString(), QStringLiteral("Box"), false, false, true, false, true, false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
    auto *session = new desktop_rtsp("127.0.0.2", 0, false);
    m_access->setSession(session);
    m_access->setPendingRequestKind(REQUEST_MIRROR);
    emit m_window->signalNotifyStatus(STATUS_REQUEST_ALLOWED);
    QCOMPARE(m_access->session(), session);
    emit m_window->signalNotifyStatus(STATUS_INVITE_CAST_ACCEPT);
    QCOMPARE(m_access->session(), session);
    emit m_window->signalNotifyStatus(STATUS_RECEIVER_START_MIRROR);
    QCOMPARE(m_access->session(), session);
    // Stopping ends the one session.
    emit m_window->signalNotifyStatus(STATUS_MIRROR_STOP);
    QVERIFY(!m_access->session());
}

QTEST_MAIN(TestMainWindowSessions)
#include "test_mainwindow_sessions.moc"
