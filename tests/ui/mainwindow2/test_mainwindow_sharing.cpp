// Sharing a file from the main window's share-items tab: the file chooser is handed in, the
// box gets the two lines on its command channel and fetches the file, which no one else
// gets and which goes with the session; the tabs go back to the page on show. The PC's
// network comes from an adapter list the test can empty.
#include "BoxCommandChannel.h"
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "BoxSharedFile.h"
#include "CorvaneMainWindow.h"
#include "MainWindowNetwork.h"
#include "MainWindowTestAccess.h"
#include "ReceiverBox.h"
#include "TabChooseWidget.h"
#include "TestEnv.h"
#include "fakes/FakeNetworkAdapters.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using corvane::platform::FakeNetworkAdapters;
using corvane::platform::NetworkAdapter;
using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

// Everything runs on one machine, so separate loopback addresses stand for the box, the PC and the
// stranger. The file server can then tell requesters apart by source address alone.
const QString kBoxIp = QStringLiteral("127.0.0.2");
const QHostAddress kPc(QStringLiteral("127.0.0.1"));
// Another machine on the same network.
const QHostAddress kStranger(QStringLiteral("127.0.0.3"));

// How a session ends.
enum class SessionEnd { DisconnectButton, ReceiverLeaves, NetworkLost };

// The link giveNamespaceANetwork sets up, as the machine identity lists it.
NetworkAdapter wiredAdapter()
{
    NetworkAdapter adapter;
    adapter.name = QStringLiteral("eth0");
    adapter.type = NetworkAdapter::Ethernet;
    // fromHex gives six raw bytes, 02 42 ac 11 00 02, not the twelve-character text.
    adapter.currentAddress = QByteArray::fromHex("0242ac110002");
    adapter.ipv4Address = QStringLiteral("127.100.0.1");
    adapter.gateway = QStringLiteral("127.100.0.2");
    adapter.up = true;
    return adapter;
}

} // namespace

// Lets QVariant carry the enum, which addColumn and QFETCH need. It stands outside the anonymous
// namespace because the macro specialises a template in Qt's global namespace.
Q_DECLARE_METATYPE(SessionEnd)

class TestMainWindowSharing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shareTabSharesTheChosenFile();
    void nextShareReplacesTheFile();
    void sessionEndWithdrawsTheFile_data();
    void sessionEndWithdrawsTheFile();
    void cancelledChoiceSendsNothing();
    void resendSharesTheSameFileWithoutAsking();
    void sharingDisabledByTheReceiver();

private:
    void connectToBox(int castMode);
    // Calls the slot directly instead of clicking the tab. The chooser has run by the time this
    // returns, so tests check m_chooserCalls straight after it without waiting.
    void pressShareTab() { m_window->slotTabChooseWidgetChecked(3); }
    void expectTabsBackOnConnect();
    // The box's own request for the file it was told about.
    BoxSharedFile::HttpAnswer boxFetchesAnnounced();
    Ui::CorvaneMainWindow *ui() const { return m_access->ui(); }

    // Shared by all the tests and removed with the test object, so a file written by one test
    // stays for the next.
    QTemporaryDir m_dir;
    QString m_file;
    int m_chooserCalls = 0;
    QUrl m_choice;
    // The window gets this same object, so emptying the list here changes what the window sees.
    std::shared_ptr<FakeNetworkAdapters> m_adapters;
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
};

void TestMainWindowSharing::initTestCase()
{
    corvane::test::initTestApplication();
    QString error;
    QVERIFY2(giveNamespaceANetwork(&error), qPrintable(error));
    // The space and the umlaut make the name differ from its percent-encoded form, so the path and
    // the encoded path are checked separately.
    m_file = m_dir.filePath(QString::fromUtf8("Quartalsbericht März.pdf"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 200008 bytes in all, with a distinct tail so that a body cut short cannot match. The content
    // opens with p and not with a PDF header, so the PDF type expected later has to come from the
    // name.
    file.write(QByteArray(200000, 'p') + "%PDF-end");
}

void TestMainWindowSharing::init()
{
    m_box = std::make_unique<ReceiverBox>(QHostAddress(kBoxIp));
    // The box must be listening before a test connects the window to it.
    QVERIFY(m_box->messenger().listen());
    QVERIFY(m_box->keepAlive().listen());
    QVERIFY(m_box->commandChannel().listen());
    m_adapters = std::make_shared<FakeNetworkAdapters>(QList<NetworkAdapter> { wiredAdapter() });
    m_window = std::make_unique<CorvaneMainWindow>(m_adapters);
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    m_chooserCalls = 0;
    m_choice = QUrl::fromLocalFile(m_file);
    m_access->setShareFileChooser([this](QWidget *) {
        ++m_chooserCalls;
        return m_choice;
    });
}

void TestMainWindowSharing::cleanup()
{
    // Reverse order of init: the access object points into the window, and the window goes while
    // the box is still there.
    m_access.reset();
    m_window.reset();
    m_box.reset();
}

void TestMainWindowSharing::connectToBox(int castMode)
{
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("Box"), false, false,
                                true, false, true, false);
    // A failed QVERIFY in a helper leaves only the helper. The calling test would go on, with the
    // modes not set.
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
    m_access->setModes(castMode, -1, -1);
}

void TestMainWindowSharing::expectTabsBackOnConnect()
{
    QVERIFY(ui()->widget_choose_connect->isChecked());
    QVERIFY(!ui()->widget_choose_share_items->isChecked());
    QVERIFY(!ui()->widget_choose_view->isChecked());
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_connected);
}

void TestMainWindowSharing::shareTabSharesTheChosenFile()
{
    connectToBox(1);
    pressShareTab();
    QCOMPARE(m_chooserCalls, 1);
    expectTabsBackOnConnect();
    // The lines arrive over a socket, so an early parse may find nothing or only a part. Each poll
    // parses everything received so far.
    QVERIFY(waitUntil([&] { return BoxSharedFile::parse(m_box->commandChannel().allReceived()).valid; }, kWaitMs));
    const BoxSharedFile::Announcement announcement = BoxSharedFile::parse(m_box->commandChannel().allReceived());
    QCOMPARE(announcement.port, 8989);
    QCOMPARE(announcement.path, m_file);
    QCOMPARE(announcement.mimeType, QByteArray("application/pdf"));
    // The umlaut is C3 A4 in UTF-8. Only the end of the path is compared, as the temporary
    // folder's name changes from run to run.
    QVERIFY(announcement.encodedPath.contains("M%C3%A4rz.pdf"));

    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const BoxSharedFile::HttpAnswer answer = boxFetchesAnnounced();
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.body == file.readAll());
    // toPercentEncoding also encodes the slashes: /tmp/ab becomes /%2Ftmp%2Fab. Even the box gets
    // only the shared file, not the folder that holds it.
    const QByteArray folder = "/" + QUrl::toPercentEncoding(m_dir.path());
    QCOMPARE(BoxSharedFile::fetchFrom(QHostAddress(kBoxIp), kPc, announcement.port, folder).status, 404);
    // Another machine on the network is told the file is not there.
    QCOMPARE(BoxSharedFile::fetchFrom(kStranger, kPc, announcement.port, "/" + announcement.encodedPath).status, 404);
}

BoxSharedFile::HttpAnswer TestMainWindowSharing::boxFetchesAnnounced()
{
    // Parsed afresh on each call, so after a second share this asks for the newer file. After a
    // session has ended it still repeats the last announcement.
    const BoxSharedFile::Announcement announcement = BoxSharedFile::parse(m_box->commandChannel().allReceived());
    return BoxSharedFile::fetchFrom(QHostAddress(kBoxIp), kPc, announcement.port, "/" + announcement.encodedPath);
}

// A second share hands out the new file only: the receiver's request for the first one is
// refused.
void TestMainWindowSharing::nextShareReplacesTheFile()
{
    const QString second = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile file(second);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the second file");
    // Flushes the text to disk; the QFile stays in scope, so otherwise the share could find the
    // file empty.
    file.close();

    connectToBox(1);
    pressShareTab();
    QVERIFY(waitUntil([&] { return BoxSharedFile::parse(m_box->commandChannel().allReceived()).valid; }, kWaitMs));
    // Kept because the later parse yields the second file, and the old request is repeated at the
    // end.
    const BoxSharedFile::Announcement first = BoxSharedFile::parse(m_box->commandChannel().allReceived());
    QCOMPARE(boxFetchesAnnounced().status, 200);

    m_choice = QUrl::fromLocalFile(second);
    pressShareTab();
    // Waiting for a valid announcement would pass at once on the first one, so this waits for the
    // new path.
    QVERIFY(
        waitUntil([&] { return BoxSharedFile::parse(m_box->commandChannel().allReceived()).path == second; }, kWaitMs));
    QCOMPARE(boxFetchesAnnounced().body, QByteArray("the second file"));
    QCOMPARE(BoxSharedFile::fetchFrom(QHostAddress(kBoxIp), kPc, first.port, "/" + first.encodedPath).status, 404);
}

void TestMainWindowSharing::sessionEndWithdrawsTheFile_data()
{
    QTest::addColumn<SessionEnd>("end");
    QTest::newRow("Disconnect button") << SessionEnd::DisconnectButton;
    QTest::newRow("the receiver leaves") << SessionEnd::ReceiverLeaves;
    QTest::newRow("the network goes") << SessionEnd::NetworkLost;
}

// However the session ends, the receiver can no longer fetch what it was given in it.
void TestMainWindowSharing::sessionEndWithdrawsTheFile()
{
    QFETCH(SessionEnd, end);
    connectToBox(1);
    pressShareTab();
    QVERIFY(waitUntil([&] { return BoxSharedFile::parse(m_box->commandChannel().allReceived()).valid; }, kWaitMs));
    QCOMPARE(boxFetchesAnnounced().status, 200);

    switch (end) {
    case SessionEnd::DisconnectButton:
        QTest::mouseClick(ui()->btn_disconnect, Qt::LeftButton);
        QCOMPARE(m_window->currentStatus(), int(STATUS_DISCONNECTED));
        break;
    case SessionEnd::ReceiverLeaves:
        // The message crosses a socket, so the status is waited for; the other two endings change
        // it before their call returns.
        m_box->messenger().sendLine(R"({"disconnectClient":"N"})");
        QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_DISCONNECTED; }, kWaitMs));
        break;
    case SessionEnd::NetworkLost:
        // Emptying the list is followed by an explicit updateNetwork, which makes the window look
        // at its adapters again.
        m_adapters->setAdapters({});
        m_window->updateNetwork();
        QCOMPARE(m_window->currentStatus(), int(STATUS_NETWORK_UNAVAILABLE));
        break;
    }
    QVERIFY(m_access->serverIp().isEmpty());
    // A 404 is still an HTTP answer: the server keeps running and only the file is withdrawn.
    QCOMPARE(boxFetchesAnnounced().status, 404);
}

void TestMainWindowSharing::cancelledChoiceSendsNothing()
{
    connectToBox(1);
    m_choice = QUrl();
    pressShareTab();
    QCOMPARE(m_chooserCalls, 1);
    expectTabsBackOnConnect();
    // There is no event to wait for when nothing should be sent, so half a second is left for
    // stray data to arrive.
    QTest::qWait(500);
    QCOMPARE(m_box->commandChannel().allReceived(), QByteArray());
}

void TestMainWindowSharing::resendSharesTheSameFileWithoutAsking()
{
    connectToBox(1);
    pressShareTab();
    QVERIFY(waitUntil([&] { return m_box->commandChannel().connections().size() == 1; }, kWaitMs));
    // Emitted on the toast's behalf, as if the user had asked for a resend. The chooser count must
    // stay at 1.
    emit m_access->shareItemsErrorToast()->signalResendShareItems();
    QCOMPARE(m_chooserCalls, 1);
    QVERIFY(waitUntil([&] { return m_box->commandChannel().connections().size() == 2; }, kWaitMs));
    // A connection can be accepted before its data arrives. Each share opens its own, and at(1) is
    // valid only once the wait above has seen two.
    QVERIFY(waitUntil([&] { return m_box->commandChannel().connections().at(1).received.contains("Openfile"); },
                      kWaitMs));
    // Parses the second connection alone, so the first announcement cannot satisfy the check.
    QCOMPARE(BoxSharedFile::parse(m_box->commandChannel().connections().at(1).received).path, m_file);
}

void TestMainWindowSharing::sharingDisabledByTheReceiver()
{
    // With castMode 0 the share is refused before the chooser opens, and a notice appears instead.
    connectToBox(0);
    pressShareTab();
    QCOMPARE(m_chooserCalls, 0);
    QVERIFY(m_access->visibleNotices().contains(QStringLiteral("MirrorFileDisableToastWidget")));
    expectTabsBackOnConnect();
    QCOMPARE(m_box->commandChannel().allReceived(), QByteArray());
}

// QTEST_MAIN creates the QApplication before the test object, as widgets require. The moc output
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindowSharing)
#include "test_mainwindow_sharing.moc"
