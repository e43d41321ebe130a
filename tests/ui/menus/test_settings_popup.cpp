/*
 * Drives the settings popup by mouse against scripted playback devices, with the real stored
 * settings behind it. Four rows open a dialog or a sub-popup and stay shaded while it is in use;
 * the fifth is a switch for the virtual audio cable. Turning the switch on stores the setting and,
 * when the cable is missing, starts an installer through AudioUtils, which finishes later, so
 * those tests wait for it. Each showing of the popup reads the setting again and compares it with
 * the devices present. A test therefore puts the setting in place before showMenu().
 */
#include "AboutMenuDialog.h"
#include "AudioUtils.h"
#include "DeviceNameMenuDialog.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuWidget.h"
#include "LogCapture.h"
#include "MenuCheckRow.h"
#include "MenusTestHelpers.h"
#include "SettingsMenuWidget.h"
#include "TestEnv.h"
#include "TranslatorUIHelper.h"
#include "fakes/FakePlaybackDevices.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using corvane::platform::FakePlaybackDevices;
using corvane::test::kWaitMs;
using corvane::test::waitUntil;
using namespace menus_test;

namespace {

const QString kCable = QStringLiteral("Virtual Audio Cable");
// The value is stored as text, and exactly "1" means on.
const QString kSetting = QStringLiteral("virtual_audio_enable");
// The order matters: shades() and the text lists report the rows in this order.
const char *const kRows[] = { "widget_about", "widget_device_name", "widget_language", "widget_invitation" };

// The popup on scripted playback devices, as the main window holds it.
struct Fixture {
    // The devices are scripted before the popup is built, because the popup looks at the setting
    // during construction and can ask for devices from then on. The window's fixed geometry is
    // what the centring checks are measured against.
    explicit Fixture(const QStringList &devices)
    {
        fake->setDevices(devices);
        fake->setDefault(QStringLiteral("Speakers"));
        window.setGeometry(200, 100, 800, 600);
        popup = new SettingsMenuWidget(&window, &audio);
    }
    ~Fixture()
    {
        // The popup holds pointers to the window and the audio helper, so it goes first, while
        // both still exist. The wait then lets a running job end before the members are destroyed.
        delete popup;
        waitUntil([&] { return !audio.isBusy(); }, kWaitMs);
    }
    MenuCheckRow *row(const char *name) const { return child<MenuCheckRow>(popup, name); }
    MenuCheckRow *switchRow() const { return row("widget_virtual_audio"); }
    // A row counts as shaded only when it is both checked and painted with the 0.16 shade. A row
    // where just one of the two holds reads as false, so a test expecting true catches the
    // mismatch.
    QList<bool> shades() const
    {
        QList<bool> list;
        for (const char *name : kRows)
            list << (row(name)->isChecked()
                     && child<QWidget>(row(name), "widget_main")->styleSheet().contains(QLatin1String("0.16")));
        return list;
    }
    // The popup offers no access to this dialog, so it is looked up among the application's
    // top-level windows. The result is null while none exists.
    AboutMenuDialog *about() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<AboutMenuDialog *>(widget))
                return dialog;
        }
        return nullptr;
    }
    // Counts recorded device calls that contain "start ", trailing space included, so the number
    // covers the whole life of the fixture and not just the last click.
    int installerStarts() const { return fake->calls().filter(QStringLiteral("start ")).size(); }

    // Declared before the audio helper because members are initialised in this order and the
    // helper is given the fake. The fixture keeps its own reference so that tests can change the
    // devices and read the calls afterwards.
    std::shared_ptr<FakePlaybackDevices> fake = std::make_shared<FakePlaybackDevices>();
    AudioUtils audio { fake, 20 };
    QWidget window;
    SettingsMenuWidget *popup = nullptr;
};

// Expected top-left corner of a dialog centred on the window. For the 800 x 600 window at (200,
// 100), a 400 x 300 dialog would stand at (400, 250). Odd differences are cut down by the integer
// division, so the popup has to round the same way.
QPoint centred(const QRect &window, const QWidget *dialog)
{
    return QPoint(window.left() + (window.width() - dialog->width()) / 2,
                  window.top() + (window.height() - dialog->height()) / 2);
}

} // namespace

class TestSettingsPopup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void rowsAndTexts();
    void textsFollowLanguage_data();
    void textsFollowLanguage();
    void switchFollowsSettingAndCable_data();
    void switchFollowsSettingAndCable();
    void switchOnWithCablePresent();
    void switchOnWithoutCableInstallsIt();
    void switchOnWhileInstallingStartsNothing();
    void switchOffOnlyStores();
    void switchShadesWhileHeld();
    void aboutHidesMenusAndCentres();
    void deviceNameKeepsMenuAndReportsSave();
    void subPopupsStandBesideTheirRows();
    void languageChoiceReachesNotifier();
    void invitationChoiceClosesItsPopup();
    void rightClicksChangeNothing();
};

void TestSettingsPopup::rowsAndTexts()
{
    Fixture f({});
    QStringList texts;
    for (const char *name : kRows)
        texts << rowText(f.row(name));
    texts << rowText(f.switchRow());
    QCOMPARE(texts, (QStringList { "About", "Device name", "Language", "Invitation", "Virtual Audio Cable" }));
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, false }));
    // Construction alone must not show anything; the popup waits for showMenu().
    QVERIFY(f.popup->windowFlags().testFlag(Qt::Tool));
    QVERIFY(f.popup->isHidden());
    // Rows that open a popup carry the arrow, the others none.
    QVERIFY(child<QLabel>(f.row("widget_language"), "label_icon")->styleSheet().contains("icon_btn_menu_select.png"));
    QVERIFY(child<QLabel>(f.row("widget_about"), "label_icon")->styleSheet().isEmpty());
}

void TestSettingsPopup::textsFollowLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("zh") << "zh" << QStringList { "关于", "设备名", "语言", "提示", "虚拟声卡" };
    QTest::newRow("tw") << "tw" << QStringList { "關於", "裝置名稱", "語言", "邀請", "虛擬音效卡" };
    QTest::newRow("fr keeps the cable's name")
        << "fr" << QStringList { "À propos", "Nom de l'appareil", "Langue", "Invitation", "Virtual Audio Cable" };
}

void TestSettingsPopup::textsFollowLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    Fixture f({ kCable });
    // The cable is among the devices, so showing the popup leaves this "1" alone. That gives the
    // test a switch that is on while the language changes.
    putSetting(kSetting, QStringLiteral("1"));
    f.popup->showMenu();
    // Loaded after the popup is already open, so the texts must change in place and not at the
    // next showing.
    Translation translation(language);
    QVERIFY(translation.loaded());
    QStringList shown;
    for (const char *name : kRows)
        shown << rowText(f.row(name));
    shown << rowText(f.switchRow());
    QCOMPARE(shown, texts);
    // Setting new texts must not reset the switch or lose its check mark.
    QVERIFY(f.switchRow()->isChecked() && showsCheckMark(f.switchRow()));
}

// Anything but "1" shows as off and is left in the settings as it was. The one case that writes is
// the last: on, but without the cable, is turned into "0".
void TestSettingsPopup::switchFollowsSettingAndCable_data()
{
    QTest::addColumn<bool>("cable");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("on with cable") << true << "1" << true << "1";
    QTest::newRow("off with cable") << true << "0" << false << "0";
    QTest::newRow("2 shows off") << true << "2" << false << "2";
    QTest::newRow("text shows off") << true << "true" << false << "true";
    QTest::newRow("on without cable is forced off") << false << "1" << false << "0";
}

void TestSettingsPopup::switchFollowsSettingAndCable()
{
    QFETCH(bool, cable);
    QFETCH(QString, stored);
    QFETCH(bool, on);
    QFETCH(QString, storedAfter);
    // The fixture is built on "0" and the tested value is stored afterwards, so a popup that read
    // the setting only once would fail the cases that expect on.
    putSetting(kSetting, QStringLiteral("0"));
    Fixture f(cable ? QStringList { kCable } : QStringList());
    // At construction the switch shows what the setting held then; at every showing again.
    putSetting(kSetting, stored);
    f.popup->showMenu();
    QCOMPARE(f.switchRow()->isChecked(), on);
    QCOMPARE(showsCheckMark(f.switchRow()), on);
    QCOMPARE(storedSetting(kSetting), storedAfter);
    QVERIFY(f.popup->isVisible());
}

void TestSettingsPopup::switchOnWithCablePresent()
{
    putSetting(kSetting, QStringLiteral("0"));
    Fixture f({ QStringLiteral("Speakers"), kCable });
    f.popup->showMenu();
    // Starts after the popup is shown, so the count covers what the click itself logs.
    LogCapture log;
    QTest::mouseClick(f.switchRow(), Qt::LeftButton);
    QVERIFY(f.switchRow()->isChecked());
    QCOMPARE(storedSetting(kSetting), QStringLiteral("1"));
    QCOMPARE(log.count(QStringLiteral("Virtual audio driver ready.")), 1);
    // With the cable already present the click ends at storing the setting: no installer runs and
    // the helper is left idle.
    QCOMPARE(f.installerStarts(), 0);
    QVERIFY(!f.audio.isBusy());
}

void TestSettingsPopup::switchOnWithoutCableInstallsIt()
{
    putSetting(kSetting, QStringLiteral("0"));
    Fixture f({ QStringLiteral("Speakers") });
    f.popup->showMenu();
    QTest::mouseClick(f.switchRow(), Qt::LeftButton);
    // The setting is stored at the click, before the installer has done anything.
    QCOMPARE(storedSetting(kSetting), QStringLiteral("1"));
    // The start is not recorded within the click itself, so it has to be waited for.
    QVERIFY(waitUntil([&] { return f.installerStarts() == 1; }, kWaitMs));

    // Reopened before the cable is there: off again, and the setting with it.
    f.popup->hideAll();
    f.popup->showMenu();
    QVERIFY(!f.switchRow()->isChecked());
    // Nothing was clicked here. Showing the popup found "1" without a cable and wrote "0",
    // although the installation is still under way.
    QCOMPARE(storedSetting(kSetting), QStringLiteral("0"));

    // The installer's report reaches the popup, which starts the default-output job; the
    // cable comes and the earlier default output is the default again.
    f.fake->appearAfterQueries(2, { QStringLiteral("Speakers"), kCable }, kCable);
    // Waits for the second job to show itself before waiting for idle. The helper could look idle
    // between the end of the installation and the start of this job, and the last check would then
    // come too early.
    QVERIFY(waitUntil([&] { return f.fake->calls().contains(QStringLiteral("read default")); }, kWaitMs));
    QVERIFY(waitUntil([&] { return !f.audio.isBusy(); }, kWaitMs));
    // The script names the cable as the default once it appears, so finding Speakers here proves
    // that the earlier output was put back.
    QCOMPARE(f.fake->currentDefault(), QStringLiteral("Speakers"));
}

void TestSettingsPopup::switchOnWhileInstallingStartsNothing()
{
    putSetting(kSetting, QStringLiteral("0"));
    Fixture f({ QStringLiteral("Speakers") }); // the cable never comes: the helper stays busy a while
    f.popup->showMenu();
    QTest::mouseClick(f.switchRow(), Qt::LeftButton); // on: installer
    QVERIFY(waitUntil([&] { return f.installerStarts() == 1; }, kWaitMs));
    // Switching off stores "0" but does not stop the installation, which is why the helper is
    // still busy at the next click.
    QTest::mouseClick(f.switchRow(), Qt::LeftButton); // off
    QCOMPARE(storedSetting(kSetting), QStringLiteral("0"));
    LogCapture log;
    QTest::mouseClick(f.switchRow(), Qt::LeftButton); // on again while the helper is busy
    // The text is matched as logged, including the two spaces after "audio".
    QCOMPARE(log.count(QStringLiteral("Install virtual audio  driver is doing,wait and return")), 1);
    // The click is honoured in the setting even though no second installer is started.
    QCOMPARE(storedSetting(kSetting), QStringLiteral("1"));
    QVERIFY(waitUntil([&] { return !f.audio.isBusy(); }, kWaitMs));
    // Checked after the helper has gone idle, so a second start that had merely been queued would
    // be counted too.
    QCOMPARE(f.installerStarts(), 1);
}

void TestSettingsPopup::switchOffOnlyStores()
{
    Fixture f({ kCable });
    putSetting(kSetting, QStringLiteral("1"));
    f.popup->showMenu();
    QVERIFY(f.switchRow()->isChecked());
    // Taken after the popup is shown, since showing it may ask for devices. The later comparison
    // then proves that switching off makes no device call at all.
    const QStringList callsBefore = f.fake->calls();
    QTest::mouseClick(f.switchRow(), Qt::LeftButton);
    QVERIFY(!f.switchRow()->isChecked());
    QCOMPARE(storedSetting(kSetting), QStringLiteral("0"));
    QCOMPARE(f.fake->calls(), callsBefore);
}

// The switch changes on release, not on press: while the button is held the panel is shaded and
// the state is still the old one.
void TestSettingsPopup::switchShadesWhileHeld()
{
    Fixture f({ kCable });
    putSetting(kSetting, QStringLiteral("0"));
    f.popup->showMenu();
    auto *panel = child<QWidget>(f.switchRow(), "widget_main");
    QTest::mousePress(f.switchRow(), Qt::LeftButton);
    QVERIFY(panel->styleSheet().contains(QLatin1String("rgba(0, 0, 0, 0.16)")));
    QVERIFY(!f.switchRow()->isChecked());
    QTest::mouseRelease(f.switchRow(), Qt::LeftButton);
    QVERIFY(panel->styleSheet().contains(QLatin1String("rgb(255, 255, 255)")));
    QVERIFY(f.switchRow()->isChecked() && showsCheckMark(f.switchRow()));
}

void TestSettingsPopup::aboutHidesMenusAndCentres()
{
    Fixture f({});
    f.popup->move(1000, 100);
    f.popup->showMenu();
    // Opens a sub-popup first, so there is something to close along with the menu when About is
    // clicked.
    QTest::mouseClick(f.row("widget_language"), Qt::LeftButton);
    QVERIFY(f.popup->languageMenuWidget()->isVisible());

    QTest::mouseClick(f.row("widget_about"), Qt::LeftButton);
    QVERIFY(f.popup->isHidden());
    QVERIFY(f.popup->languageMenuWidget()->isHidden());
    QVERIFY(f.popup->invitationMenuWidget()->isHidden());
    AboutMenuDialog *about = f.about();
    QVERIFY(about && about->isVisible());
    // The dialog is centred on the main window, not on the popup, which was moved to (1000, 100).
    QCOMPARE(about->pos(), centred(f.window.geometry(), about));
    QCOMPARE(f.shades(), (QList<bool> { true, false, false, false })); // until the next showing
    f.popup->showMenu();
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, false }));
}

void TestSettingsPopup::deviceNameKeepsMenuAndReportsSave()
{
    Fixture f({});
    f.popup->showMenu();
    QSignalSpy changed(f.popup, &SettingsMenuWidget::signalDeviceNameChange);
    QTest::mouseClick(f.row("widget_device_name"), Qt::LeftButton);
    DeviceNameMenuDialog *dialog = f.popup->deviceNameMenuDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(f.popup->isVisible());
    QCOMPARE(dialog->pos(), centred(f.window.geometry(), dialog));
    QCOMPARE(f.shades(), (QList<bool> { false, true, false, false }));

    // Hiding the menus leaves the dialog open.
    f.popup->hideAll();
    QVERIFY(dialog->isVisible());

    QTest::mouseClick(child<QPushButton>(dialog, "btn_op_save"), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QCOMPARE(changed.count(), 1);
    // Closing the dialog clears its row's shade without waiting for the next showing.
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, false }));

    f.popup->showMenu();
    QTest::mouseClick(f.row("widget_device_name"), Qt::LeftButton);
    // The pointer from the first opening is used again: the popup keeps one dialog and shows it
    // anew. Cancelling clears the shade as saving does, but the count stays at 1 because no change
    // is reported.
    QTest::mouseClick(child<QPushButton>(dialog, "btn_op_cancel"), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, false }));
}

void TestSettingsPopup::subPopupsStandBesideTheirRows()
{
    Fixture f({});
    f.popup->move(1000, 100);
    f.popup->showMenu();
    const float s = f.popup->scale();
    const QRect menu = f.popup->geometry();
    // A sub-popup overlaps the menu's right edge a little and starts slightly below the top of its
    // row. The offset is scaled, added as a float and then cut to an int; computing it in another
    // order could differ by a pixel.
    auto beside = [&](const char *row) {
        return QPoint(menu.right() - 7, int(float(f.row(row)->y() + menu.top()) + 4 * s));
    };
    QTest::mouseClick(f.row("widget_language"), Qt::LeftButton);
    QCOMPARE(f.popup->languageMenuWidget()->pos(), beside("widget_language"));
    QTest::mouseClick(f.row("widget_invitation"), Qt::LeftButton);
    QCOMPARE(f.popup->invitationMenuWidget()->pos(), beside("widget_invitation"));
    // Opening one sub-popup closes the other, and the shade moves with it.
    QVERIFY(f.popup->languageMenuWidget()->isHidden());
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, true }));
    // Fixed numbers hold at scale 1 only. The menu is 214 wide, and right() is one less than left
    // plus width, so x is 1000 + 214 - 1 - 7 = 1206. Invitation, at y 108 in the menu, gives 100 +
    // 108 + 4 = 212; Language, at 72, gives 176.
    if (s == 1.0f) {
        QCOMPARE(f.popup->invitationMenuWidget()->pos(), QPoint(1206, 212));
        QTest::mouseClick(f.row("widget_language"), Qt::LeftButton);
        QCOMPARE(f.popup->languageMenuWidget()->pos(), QPoint(1206, 176));
    }
    // A second click shows it again where it belongs.
    QTest::mouseClick(f.row("widget_language"), Qt::LeftButton);
    QVERIFY(f.popup->languageMenuWidget()->isVisible());
}

void TestSettingsPopup::languageChoiceReachesNotifier()
{
    Fixture f({});
    f.popup->showMenu();
    // The notifier is one instance for the whole program, so the spy is attached just before the
    // clicks and sees this test's change alone.
    QSignalSpy changed(TranslatorUIHelper::instance(), &TranslatorUIHelper::signalLanguageChanged);
    QTest::mouseClick(f.row("widget_language"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>(f.popup->languageMenuWidget(), "widget_chinese_simplified"), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    // The signal carries the language as a number, and 3 is the one sent for the Simplified
    // Chinese row.
    QCOMPARE(changed.at(0).at(0).toInt(), 3);
    QVERIFY(f.popup->languageMenuWidget()->isHidden());
    // A choice closes the sub-popup and clears its row's shade, while the menu itself stays open
    // for the next setting.
    QVERIFY(f.popup->isVisible());
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, false }));
}

void TestSettingsPopup::invitationChoiceClosesItsPopup()
{
    Fixture f({});
    f.popup->showMenu();
    QTest::mouseClick(f.row("widget_invitation"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>(f.popup->invitationMenuWidget(), "widget_notify_me"), Qt::LeftButton);
    // The key is spelled this way in the stored settings and has to be used as it stands. Choosing
    // to be notified stores "0".
    QCOMPARE(storedSetting(QStringLiteral("invate_cast_auto_accept")), QStringLiteral("0"));
    QVERIFY(f.popup->invitationMenuWidget()->isHidden());
    QVERIFY(f.popup->isVisible());
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, false }));
}

// Unlike the receiver rows, which accept other buttons too, these rows must ignore a right click:
// no shade, no popup and no stored change.
void TestSettingsPopup::rightClicksChangeNothing()
{
    Fixture f({ kCable });
    putSetting(kSetting, QStringLiteral("0"));
    f.popup->showMenu();
    for (const char *name : kRows)
        QTest::mouseClick(f.row(name), Qt::RightButton);
    QTest::mouseClick(f.switchRow(), Qt::RightButton);
    QCOMPARE(f.shades(), (QList<bool> { false, false, false, false }));
    QVERIFY(!f.switchRow()->isChecked());
    QVERIFY(f.popup->languageMenuWidget()->isHidden());
    // The dialog may never have been created, so the null case is tested before the pointer is
    // used.
    QVERIFY(f.about() == nullptr || f.about()->isHidden());
    QCOMPARE(storedSetting(kSetting), QStringLiteral("0"));
}

QTEST_MAIN(TestSettingsPopup)
#include "test_settings_popup.moc"
