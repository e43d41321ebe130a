// The network watcher, the tray, the data-folder shortcut and the language switch of the
// main window. The PC's network comes from an adapter list the test changes (the machine
// identity's seam); the box stands on its own address for the session that a network loss
// must end.
#include "BoxKeepAlive.h"
#include "BoxMessenger.h"
#include "CorvaneMainWindow.h"
#include "DataFolder.h"
#include "fakes/FakeNetworkAdapters.h"
#include "MainWindowTestAccess.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QDesktopServices>
#include <QFileInfo>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <QtTest>

#include <memory>

using corvane::platform::FakeNetworkAdapters;
using corvane::platform::NetworkAdapter;
using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QString kBoxIp = QStringLiteral("127.0.0.2");

// Apart from the address the fields are fixed, so two calls with the same address describe the
// same adapter. The tests rely on this to bring back the very network they took away.
NetworkAdapter wiredAdapter(const QString &address)
{
    NetworkAdapter adapter;
    adapter.name = QStringLiteral("eth0");
    adapter.description = QStringLiteral("Ethernet adapter eth0 (e1000e)");
    adapter.type = NetworkAdapter::Ethernet;
    adapter.currentAddress = QByteArray::fromHex("0242ac110002");
    adapter.ipv4Address = address;
    adapter.gateway = QStringLiteral("127.100.0.2");
    adapter.up = true;
    return adapter;
}

// Starts from the wired adapter, so with an equal address the hardware address, the gateway and
// the up flag stay the same and only the name, description, type and network name differ.
NetworkAdapter wirelessAdapter(const QString &address, const QString &ssid)
{
    NetworkAdapter adapter = wiredAdapter(address);
    adapter.name = QStringLiteral("wlan0");
    adapter.description = QStringLiteral("Wireless adapter wlan0 (iwlwifi)");
    adapter.type = NetworkAdapter::Wireless;
    adapter.ssid = ssid;
    return adapter;
}

// Records what the desktop would open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to be a slot taking one QUrl, because QDesktopServices calls the handler by the name it
    // was registered with.
    void open(const QUrl &url) { urls << url; }
};

// Counts the QTranslator objects whose direct parent is the application; one with another parent,
// or with none, is not seen here.
int installedTranslators()
{
    return QCoreApplication::instance()->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size();
}

} // namespace

// Each test gets a fresh window that shares its adapter list with the test. A test replaces the
// list and then waits for the page or label to follow, because the window notices the change only
// when its watcher next looks. The window's inner state is read through m_access, which must be
// rebuilt whenever the window is.
class TestMainWindowNetwork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void init();
    void cleanup();

    void lostAddressEndsTheSessionAndReturns();
    void lostAddressWhileConnectingGivesTheClicksBack();
    void lostAddressClosesTheFileDialog();
    void networkNameChangeOnlyRelabels();
    void receiversHeardBeforeTheFirstPaintAreListed();
    void noNetworkAtStart();
    void trayWithoutNotificationArea();
    void tenQuickClicksOpenTheDataFolder();
    void languageSwitch();

private:
    void connectToBox();
    Ui::CorvaneMainWindow *ui() const { return m_access->ui(); }

    std::shared_ptr<FakeNetworkAdapters> m_adapters;
    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
};

// The box listens before the window exists, so a test may connect at once. The adapter list is
// shared with the window, which lets a test change it while the window is running.
void TestMainWindowNetwork::init()
{
    m_adapters = std::make_shared<FakeNetworkAdapters>(QList<NetworkAdapter> { wiredAdapter("127.100.0.1") });
    m_box = std::make_unique<ReceiverBox>(QHostAddress(kBoxIp));
    QVERIFY(m_box->messenger().listen());
    QVERIFY(m_box->keepAlive().listen());
    m_window = std::make_unique<CorvaneMainWindow>(m_adapters);
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
}

// The access object goes first because it was built on the window's raw pointer, and the window
// goes before the box it may still be connected to. The adapter list stays until the next init()
// replaces it.
void TestMainWindowNetwork::cleanup()
{
    m_access.reset();
    m_window.reset();
    m_box.reset();
}

void TestMainWindowNetwork::connectToBox()
{
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("Box"), false, false,
                                true, false, true, false);
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECTED; }, kWaitMs));
}

void TestMainWindowNetwork::lostAddressEndsTheSessionAndReturns()
{
    // The starting text is checked so that the later change to NULL can only come from the lost
    // address. A wired adapter shows as "Ethernet", not by its name eth0.
    QVERIFY(ui()->label_connect_no_device_tip->text().contains("Current network: Ethernet"));
    connectToBox();
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_connected);

    // The address goes away: within one period of the watcher the session ends and the
    // no-network page shows.
    QElapsedTimer clock;
    clock.start();
    // An empty list means no adapter at all, not an adapter without an address.
    m_adapters->setAdapters({});
    QVERIFY(waitUntil([&] { return ui()->stackedWidget_body->currentWidget() == ui()->page_connect_unconnected; },
                      kWaitMs));
    // The clock started before the list changed, so the 4500 ms also cover the time until the
    // watcher looks again.
    QVERIFY2(clock.elapsed() <= 3000 + 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_window->currentStatus(), int(STATUS_NETWORK_UNAVAILABLE));
    // Nothing is waited for after the page change: by the time the no-network page shows, the
    // messenger, the heartbeat and the box's address must already be gone.
    QVERIFY(m_access->messenger() == nullptr);
    QVERIFY(m_access->heartbeat() == nullptr);
    QVERIFY(m_access->serverIp().isEmpty());
    QVERIFY(!m_access->deviceCleanupTimer()->isActive());
    QCOMPARE(ui()->stackedWidget_connect_body->currentWidget(), ui()->page_connect_no_device);
    QVERIFY(ui()->label_connect_no_device_tip->text().contains("Current network: NULL"));

    // It comes back: the connect page, the receiver list searched afresh.
    m_adapters->setAdapters({ wiredAdapter("127.100.0.1") });
    // The window returns to the connect page, not to the connected one: the ended session is not
    // taken up again.
    QVERIFY(waitUntil([&] { return ui()->stackedWidget_body->currentWidget() == ui()->page_connect_connect; },
                      kWaitMs));
    QCOMPARE(m_window->currentStatus(), int(STATUS_NETWORK_AVAILABLE));
    QVERIFY(m_access->deviceCleanupTimer()->isActive());
    QVERIFY(ui()->label_connect_no_device_tip->text().contains("Current network: Ethernet"));
}

// The box never accepts, so the attempt is still under way (the window ignoring clicks)
// when the address goes: the window must take clicks again on the pages that follow.
void TestMainWindowNetwork::lostAddressWhileConnectingGivesTheClicksBack()
{
    // Must come before the connection attempt, which would otherwise succeed and end the state
    // this test needs.
    m_box->messenger().setAcceptClient(false);
    m_window->slotConnectDevice(kBoxIp, QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("Box"), false, false,
                                true, false, true, false);
    // Shows that clicks really are blocked at this point; without it the later checks would also
    // pass for a window that never blocked them.
    QVERIFY(!m_access->uiEnabled());
    m_adapters->setAdapters({});
    QVERIFY(waitUntil([&] { return ui()->stackedWidget_body->currentWidget() == ui()->page_connect_unconnected; },
                      kWaitMs));
    QVERIFY(m_access->uiEnabled());
    m_adapters->setAdapters({ wiredAdapter("127.100.0.1") });
    QVERIFY(waitUntil([&] { return ui()->stackedWidget_body->currentWidget() == ui()->page_connect_connect; },
                      kWaitMs));
    QVERIFY(m_access->uiEnabled());
}

// A file being chosen for the receiver has no receiver to go to once the session ended.
void TestMainWindowNetwork::lostAddressClosesTheFileDialog()
{
    connectToBox();
    // The window is the dialog's parent and deletes it in cleanup(), so the test does not.
    auto *dialog = new QFileDialog(m_window.get());
    // Keeps the dialog a widget drawn by Qt, so the test does not depend on a file dialog of the
    // platform.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // show() returns at once, where exec() would hold the test here and the adapter list could not
    // be changed.
    dialog->show();
    QVERIFY(dialog->isVisible());
    m_adapters->setAdapters({});
    QVERIFY(waitUntil([&] { return ui()->stackedWidget_body->currentWidget() == ui()->page_connect_unconnected; },
                      kWaitMs));
    QVERIFY(!dialog->isVisible());
}

void TestMainWindowNetwork::networkNameChangeOnlyRelabels()
{
    // The address is the one the window already has, so only the network's name changes, from
    // "Ethernet" to the wireless network's own name.
    m_adapters->setAdapters({ wirelessAdapter("127.100.0.1", "Lab WiFi") });
    QVERIFY(waitUntil([&] { return ui()->label_connect_no_device_tip->text().contains("Current network: Lab WiFi"); },
                      kWaitMs));
    // No connection was tried, so the status is still -1. A change handled as a loss and a return
    // would have left one of the two network statuses here.
    QCOMPARE(m_window->currentStatus(), -1);
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_connect);
}

// Discovery may answer before the shown window's first paint; those receivers are listed
// right after it, their batches in the order they came.
void TestMainWindowNetwork::receiversHeardBeforeTheFirstPaintAreListed()
{
    const receiver_device roomA { QStringLiteral("Room A"), QStringLiteral("10.0.0.5"), QStringLiteral("ID-A"),
        QStringLiteral("SN-A") };
    const receiver_device roomB { QStringLiteral("Room B"), QStringLiteral("10.0.0.6"), QStringLiteral("ID-B"),
        QStringLiteral("SN-B") };
    const receiver_device roomA2 { roomA.name, QStringLiteral("10.0.0.7"), roomA.mac, roomA.sn };
    auto *list = ui()->listWidget;

    m_window->show();
    m_window->slotDeviceAvailibleList({ roomA });
    m_window->slotDeviceAvailibleList({ roomB });
    m_window->slotDeviceAvailibleList({ roomA2 }); // Room A moved to another address
    QVERIFY(waitUntil([&] { return !list->availableDevices().isEmpty(); }, kWaitMs));
    // Traced in order: A at .5, then B, then A at .7 updates the first entry where it stands. That
    // leaves two entries with A still first; applied the other way round, A would end at .5.
    QCOMPARE(list->availableDevices(), (QList<receiver_device> { roomA2, roomB }));
    QCOMPARE(ui()->stackedWidget_connect_body->currentWidget(), ui()->page_connect_devices);

    // A window hidden before its first paint lists them at once.
    m_access.reset();
    // The new window is complete before the assignment deletes the old one, so for a moment both
    // exist on the same adapter list.
    m_window = std::make_unique<CorvaneMainWindow>(m_adapters);
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    m_window->show();
    m_window->slotDeviceAvailibleList({ roomB });
    m_window->hide();
    // Checked without a wait: the list must be filled by the time hide() returns, since a hidden
    // window gets no paint to wait for.
    QCOMPARE(ui()->listWidget->availableDevices(), (QList<receiver_device> { roomB }));
}

void TestMainWindowNetwork::noNetworkAtStart()
{
    // init() has already built a window with a network. It is removed before the list is emptied,
    // so that the new window is the one that starts without an address.
    m_access.reset();
    m_window.reset();
    m_adapters->setAdapters({});
    m_window = std::make_unique<CorvaneMainWindow>(m_adapters);
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    // Read straight after construction, so the constructor itself must look at the adapters and
    // not leave it to the watcher's first period.
    QCOMPARE(m_window->currentStatus(), int(STATUS_NETWORK_UNAVAILABLE));
    QCOMPARE(ui()->stackedWidget_body->currentWidget(), ui()->page_connect_unconnected);
}

void TestMainWindowNetwork::trayWithoutNotificationArea()
{
    // The test platform has no notification area: the icon exists, hidden, and its
    // activations still drive the window.
    QSystemTrayIcon *tray = m_window->findChild<QSystemTrayIcon *>();
    QVERIFY(tray);
    // Compared with what Qt reports, not with false, so the check also holds where a notification
    // area exists.
    QCOMPARE(tray->isVisible(), QSystemTrayIcon::isSystemTrayAvailable());
    QCOMPARE(tray->toolTip(), QStringLiteral("Corvane Cast"));
    QVERIFY(!tray->icon().isNull());
    const QList<QAction *> actions = tray->contextMenu()->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("open"));
    QVERIFY(actions.at(1)->isSeparator());
    QCOMPARE(actions.at(2)->text(), QStringLiteral("exit"));

    m_window->show();
    // The signal is emitted by hand in place of a real click on the icon. Trigger hides the
    // visible window, DoubleClick shows it and leaves a visible one alone, and Context changes
    // nothing.
    emit tray->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!m_window->isVisible());
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(m_window->isVisible());
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(m_window->isVisible());
    emit tray->activated(QSystemTrayIcon::Context);
    QVERIFY(m_window->isVisible());
    emit tray->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!m_window->isVisible());
    actions.at(0)->trigger(); // open
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMinimized());
}

void TestMainWindowNetwork::tenQuickClicksOpenTheDataFolder()
{
    OpenedUrls opened;
    // From here on file links go to the recorder, so no file manager opens during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    m_window->show();
    const QPoint onTitle(150, 115);
    // Nine clicks, each after a 20 ms delay, must open nothing; together with the tenth below this
    // pins the threshold from both sides.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, onTitle, 20);
    QVERIFY(opened.urls.isEmpty());
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, onTitle, 20);
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls.first().toLocalFile(),
             corvane::dataFolder());

    // After a pause the first click counts nothing: eleven are needed.
    QTest::qWait(600);
    // The first of these ten only begins a new run, so the count stands at nine afterwards and the
    // eleventh click completes it.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, onTitle, 20);
    QCOMPARE(opened.urls.size(), 1);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, onTitle, 20);
    QCOMPARE(opened.urls.size(), 2);
    // The recorder is a local object, so the handler is given up before it goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestMainWindowNetwork::languageSwitch()
{
    // Fixes the stored language at 1; the label text read next is the reference for the switch
    // back to 1.
    saveSetting(QStringLiteral("UILanguage"), QStringLiteral("1"));
    const QString english = ui()->label_device_input_title->text();
    const int before = installedTranslators();

    m_window->slotLanguageChanged(3);
    QCOMPARE(readUILanguage(), 3);
    QVERIFY(ui()->label_device_input_title->text() != english);
    QCoreApplication::processEvents(); // the language-change events
    // The network name is not part of the translated text, so it must be put in again after the
    // label is retranslated.
    QVERIFY(ui()->label_connect_no_device_tip->text().contains("Ethernet"));
    const QString chinese = ui()->label_device_input_title->text();

    // Each switch replaces the translation in force; none piles up behind it.
    m_window->slotLanguageChanged(2);
    m_window->slotLanguageChanged(4);
    m_window->slotLanguageChanged(1);
    QCoreApplication::processEvents();
    QCOMPARE(ui()->label_device_input_title->text(), english);
    // With no translator at the start, one remains after the switches: qMax(0, 1) is 1. With one
    // at the start it is still one, although four switches have been made by now.
    QCOMPARE(installedTranslators(), qMax(before, 1));

    // The language in force again: nothing written, nothing loaded.
    m_window->slotLanguageChanged(3);
    QCoreApplication::processEvents();
    QCOMPARE(ui()->label_device_input_title->text(), chinese);
    const QString settingsFile = corvane::dataFolder() + "/settings.ini";
    const QDateTime written = QFileInfo(settingsFile).lastModified();
    const QTranslator *inForce = QCoreApplication::instance()->findChild<QTranslator *>();
    // Lets the clock move on, so that a rewritten settings file would show a different time.
    QTest::qWait(20);
    m_window->slotLanguageChanged(3);
    QCOMPARE(QFileInfo(settingsFile).lastModified(), written);
    // The same pointer means the translator was kept, not deleted and loaded again with equal
    // content.
    QCOMPARE(QCoreApplication::instance()->findChild<QTranslator *>(), inForce);
    QCOMPARE(ui()->label_device_input_title->text(), chinese);
    // A switch also stores the language, so this leaves the setting at 1 for whatever runs next.
    m_window->slotLanguageChanged(1);
}

QTEST_MAIN(TestMainWindowNetwork)
#include "test_mainwindow_network.moc"
