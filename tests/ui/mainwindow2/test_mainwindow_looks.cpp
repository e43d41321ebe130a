// The input field's and the connect button's looks as the presenter clicks, types, leaves
// the field and fails to connect, and the voice button's look as the volume moves; the
// popups' outside presses where no X server tells which window shows (offscreen).
#include "CorvaneMainWindow.h"
#include "DeviceNameMenuDialog.h"
#include "MainWindowTestAccess.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QtTest>

#include <memory>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

const QString kFocusedPage =
    "QWidget#page_customlineedit_widget{background-color: rgba(0, 133, 255, 0.1);border-radius:8px;}";
const QString kFocusedField = "QLineEdit#lineEdit_input{background-color: rgb(255,255,255);border-radius:8px;"
                              "border:1px solid rgb(0,133,255);}";
const QString kFilledPage = "QWidget#page_customlineedit_widget{background-color: rgb(255, 255, 255);}";
const QString kFilledField =
    "QLineEdit#lineEdit_input{background-color: rgb(244,244,245);border-radius:8px;border:none;;}";
const QString kErrorPage =
    "QWidget#page_customlineedit_widget{background-color: rgba(255, 77, 79, 0.1);border-radius:8px;}";
const QString kErrorField = "QLineEdit#lineEdit_input{background-color: rgb(255,255,255);border-radius:8px;"
                            "border:1px solid rgb(255,77,79);}";
const QString kButtonBlue = "border-image: url(:/res/res/vedizezuv/icon_btn_connect.png);"
                            "background-color: rgb(24, 144, 255);border-radius: 8px;";
const QString kButtonDark = "border-image: url(:/res/res/vedizezuv/icon_btn_connect.png);"
                            "background-color: rgb(9, 109, 217);border-radius: 8px;";

} // namespace

class TestMainWindowLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void init();
    void cleanup();

    void fieldLooksFollowFocusTextAndErrors();
    void lookInForceIsNotAppliedAgain();
    void placeholderClickOnlyFromThePlaceholder();
    void volumeSetsTheVoiceIcon();
    void trayAndNetworkTextsFollowTheLanguage();
    void savedDeviceNameReachesTheMirroringPage();
    void pressesOutsideWithoutAnXServer();

private:
    Ui::CorvaneMainWindow *ui() const { return m_access->ui(); }
    void focusField();
    void leaveField();
    void compareLook(const QString &page, const QString &field, bool errorLine, const QString &button);

    std::unique_ptr<CorvaneMainWindow> m_window;
    std::unique_ptr<MainWindowTestAccess> m_access;
};

void TestMainWindowLooks::init()
{
    m_window = std::make_unique<CorvaneMainWindow>();
    m_access = std::make_unique<MainWindowTestAccess>(m_window.get());
    // The connect page, whatever the test machine's network.
    ui()->stackedWidget_body->setCurrentWidget(ui()->page_connect_connect);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMainWindowLooks::cleanup()
{
    m_access.reset();
    m_window.reset();
}

void TestMainWindowLooks::focusField()
{
    ui()->widget_placeholdertext->clicked();
    QVERIFY(waitUntil([&] { return ui()->lineEdit_input->hasFocus(); }, kWaitMs));
}

// A press on the window's body takes the focus from the field.
void TestMainWindowLooks::leaveField()
{
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(150, 150));
    QVERIFY(waitUntil([&] { return !ui()->lineEdit_input->hasFocus(); }, kWaitMs));
}

void TestMainWindowLooks::compareLook(const QString &page, const QString &field, bool errorLine,
                                      const QString &button)
{
    QCOMPARE(ui()->stackedWidget_device_input_edit->currentWidget(), ui()->page_customlineedit_widget);
    QCOMPARE(ui()->page_customlineedit_widget->styleSheet(), page);
    QCOMPARE(ui()->lineEdit_input->styleSheet(), field);
    QCOMPARE(ui()->widget_device_input_error_text->isVisibleTo(m_window.get()), errorLine);
    QCOMPARE(ui()->widget_device_input_error_icon->isVisibleTo(m_window.get()), errorLine);
    const QFont font = ui()->lineEdit_input->font();
    QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(font.letterSpacing(), 3.0);
    QCOMPARE(ui()->stackedWidget_btn_device_connect->currentWidget(), ui()->page_btn_device_connect);
    QCOMPARE(ui()->btn_device_connect->styleSheet(), button);
}

// One presenter's round: focus, leave empty, type and leave, a failed typed attempt.
void TestMainWindowLooks::fieldLooksFollowFocusTextAndErrors()
{
    QCOMPARE(ui()->stackedWidget_device_input_edit->currentWidget(), ui()->page_placeholdertext_widget);
    QVERIFY(!ui()->widget_device_input_error_text->isVisibleTo(m_window.get()));

    focusField();
    compareLook(kFocusedPage, kFocusedField, false, kButtonBlue);

    leaveField();
    QCOMPARE(ui()->stackedWidget_device_input_edit->currentWidget(), ui()->page_placeholdertext_widget);
    QCOMPARE(ui()->btn_device_connect->styleSheet(), kButtonBlue);

    focusField();
    QTest::keyClicks(ui()->lineEdit_input, QStringLiteral("127.0.0.9"));
    QCOMPARE(ui()->lineEdit_input->text(), QStringLiteral("127.0.0.9")); // the focus event reached the field
    leaveField();
    compareLook(kFilledPage, kFilledField, false, kButtonDark);

    // Nobody answers at the typed address: the error look, the button ready again.
    ui()->btn_device_connect->click();
    QVERIFY(waitUntil([&] { return m_window->currentStatus() == STATUS_CONNECT_FAILED; }, kWaitMs));
    compareLook(kErrorPage, kErrorField, true, kButtonBlue);

    // A click into the field to correct it.
    QTest::mouseClick(ui()->lineEdit_input, Qt::LeftButton);
    QVERIFY(waitUntil([&] { return ui()->lineEdit_input->hasFocus(); }, kWaitMs));
    compareLook(kFocusedPage, kFocusedField, false, kButtonBlue);
}

void TestMainWindowLooks::lookInForceIsNotAppliedAgain()
{
    focusField();
    ui()->page_customlineedit_widget->setStyleSheet(QStringLiteral("QWidget{}"));
    ui()->btn_device_connect->setStyleSheet(QStringLiteral("QPushButton{}"));
    // Focus leaves for the window and comes back without text: look 1 then 2 again.
    leaveField();
    focusField();
    QCOMPARE(ui()->page_customlineedit_widget->styleSheet(), kFocusedPage);

    // Focus returning to the field while look 2 is in force changes nothing.
    ui()->page_customlineedit_widget->setStyleSheet(QStringLiteral("QWidget{}"));
    ui()->btn_device_connect->setStyleSheet(QStringLiteral("QPushButton{}"));
    QEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(ui()->lineEdit_input, &focusIn);
    QCOMPARE(ui()->page_customlineedit_widget->styleSheet(), QStringLiteral("QWidget{}"));
    QCOMPARE(ui()->btn_device_connect->styleSheet(), QStringLiteral("QPushButton{}"));
}

// A click that reaches the window while the field is already shown changes nothing.
void TestMainWindowLooks::placeholderClickOnlyFromThePlaceholder()
{
    focusField();
    QTest::keyClicks(ui()->lineEdit_input, QStringLiteral("10.1"));
    leaveField();
    compareLook(kFilledPage, kFilledField, false, kButtonDark);
    ui()->widget_placeholdertext->clicked();
    QCoreApplication::processEvents();
    QVERIFY(!ui()->lineEdit_input->hasFocus());
    compareLook(kFilledPage, kFilledField, false, kButtonDark);
}

void TestMainWindowLooks::volumeSetsTheVoiceIcon()
{
    auto *slider = m_access->voiceWidget()->findChild<QSlider *>(QStringLiteral("slider_voice"));
    QVERIFY(slider);
    const struct {
        int volume;
        const char *icon;
    } table[] = { { 0, "icon_mirror_voice_off.png" }, { 1, "icon_mirror_voice_on.png" },
        { 0, "icon_mirror_voice_off.png" }, { 100, "icon_mirror_voice_on.png" } };
    for (const auto &row : table) {
        slider->setValue(row.volume);
        QCOMPARE(readSettingVolume(), row.volume);
        QCOMPARE(ui()->btn_mirror_voice->styleSheet(),
                 QStringLiteral("QPushButton#btn_mirror_voice{border-image: url(:/res/res/vedizezuv/%1);};"
                                "QPushButton:focus{outline: none;}")
                     .arg(QLatin1String(row.icon)));
    }
}

// The window's own texts outside its form, in each translation.
void TestMainWindowLooks::trayAndNetworkTextsFollowTheLanguage()
{
    const struct {
        int language;
        const char *open;
        const char *exit;
        const char *network; // the test's namespace has no network: its name is "NULL"
    } table[] = {
        { 2, "Ouvrir", "Quitter", "Réseau actuel : NULL" },
        { 3, "打开", "退出", "当前网络：NULL" },
        { 4, "開啟", "結束", "目前網路：NULL" },
        { 1, "Open", "Exit", "Current network: NULL" },
    };
    auto *tray = m_window->findChild<QSystemTrayIcon *>();
    QVERIFY(tray);
    for (const auto &row : table) {
        m_window->slotLanguageChanged(row.language);
        QCoreApplication::processEvents(); // the language-change events
        const QList<QAction *> actions = tray->contextMenu()->actions();
        QCOMPARE(actions.first()->text(), QString::fromUtf8(row.open));
        QCOMPARE(actions.last()->text(), QString::fromUtf8(row.exit));
        const QString label = ui()->label_connect_no_device_tip->text();
        QVERIFY2(label.contains(QString::fromUtf8(row.network)), qPrintable(label));
    }
}

// The name saved in the settings popup's dialog: the status that tells the receiver, and
// the mirroring page's name line.
void TestMainWindowLooks::savedDeviceNameReachesTheMirroringPage()
{
    DeviceNameMenuDialog *dialog = m_access->settingsMenu()->deviceNameMenuDialog();
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("btn_op_save"));
    QVERIFY(field && save);
    QSignalSpy statuses(m_window.get(), &CorvaneMainWindow::signalNotifyStatus);
    field->setText(QStringLiteral("Lab Laptop 7"));
    save->click();
    QCOMPARE(readClientName(), QStringLiteral("Lab Laptop 7"));
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.first().first().toInt(), int(STATUS_CLIENT_NAME_CHANGED));
    QCOMPARE(ui()->label_mirroring_local_name->text(), QStringLiteral("Lab Laptop 7"));
}

// The application's own windows decide what the press hit.
void TestMainWindowLooks::pressesOutsideWithoutAnXServer()
{
    ui()->btn_setting->click();
    QWidget *settings = m_access->settingsMenu();
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    const QPoint inside = settings->geometry().center();
    m_window->mousePressSlot(inside.x(), inside.y());
    QVERIFY(settings->isVisible());
    const QPoint outside = m_window->mapToGlobal(QPoint(150, 150));
    m_window->mousePressSlot(outside.x(), outside.y());
    QVERIFY(!settings->isVisible());
}

QTEST_MAIN(TestMainWindowLooks)
#include "test_mainwindow_looks.moc"
