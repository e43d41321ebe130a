/*
 * Drives the device name dialog with simulated keys and clicks, and checks its text field, its
 * save and cancel signals and the client_name setting. init() stores "Office PC" before each test,
 * and the dialog fills its field from that setting when it is built, so a test that wants another
 * name must store it before it makes an OpenDialog. OpenDialog ties the dialog to two signal
 * spies, and open() must succeed before keys are sent, because saving on Return, the refill on
 * focus loss and the field's looks are all tested from a focused field. The last test builds a
 * bare dialog instead and never shows it.
 */
#include "DeviceNameMenuDialog.h"
#include "Settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QLabel>

namespace {

// Shows the dialog active, with the field holding the keyboard focus.
struct OpenDialog {
    // Must stay the first member: the field pointer and both spies are initialised from it, and it
    // is destroyed after them.
    DeviceNameMenuDialog dialog { nullptr };
    QLineEdit *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    QSignalSpy saved { &dialog, &DeviceNameMenuDialog::signalSaveEditEvent };
    QSignalSpy cancelled { &dialog, &DeviceNameMenuDialog::signalCancelEditEvent };

    bool open()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A widget in an inactive window can't hold the keyboard focus, so the wait has to come
        // before setFocus(), or hasFocus() would report false.
        if (!QTest::qWaitForWindowActive(&dialog))
            return false;
        field->setFocus();
        return field->hasFocus();
    }
    QPushButton *button(const char *name) { return dialog.findChild<QPushButton *>(QString::fromLatin1(name)); }
};

QString storedName()
{
    // The fallback is a text that no test stores, so an absent setting can't pass for a name saved
    // as empty.
    return readSetting(QStringLiteral("client_name"), QStringLiteral("<missing>"));
}

} // namespace

class TestDeviceNameDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so a name saved
    // by one can't reach the next.
    void init() { saveClientName(QStringLiteral("Office PC")); }

    void longStoredNameIsCutAndSavedCut();
    void emptiedFieldGetsStoredNameBackOnFocusLoss_data();
    void emptiedFieldGetsStoredNameBackOnFocusLoss();
    void returnSavesWithoutClosing_data();
    void returnSavesWithoutClosing();
    void escapeChangesNothing();
    void cancelAndCloseGiveUpWithoutSaving();
    void fieldLooksFollowFocus();
    void textsFollowTheLanguage();
};

void TestDeviceNameDialog::longStoredNameIsCutAndSavedCut()
{
    // Replaces the name from init() while there is no dialog yet. Of these 20 letters the field
    // shows the first 16, A to P.
    saveClientName(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    OpenDialog d;
    QVERIFY(d.open());
    QCOMPARE(d.field->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    QTest::keyClicks(d.field, QStringLiteral("XYZ")); // refused: the field is full
    QCOMPARE(d.field->text().size(), 16);

    bool hiddenWhenReported = false;
    // Runs inside the signal, so it catches the state that a listener meets: the dialog is already
    // hidden and the cut name already stored. Checks made after the click couldn't show that
    // order.
    connect(&d.dialog, &DeviceNameMenuDialog::signalSaveEditEvent,
            [&] { hiddenWhenReported = !d.dialog.isVisible() && storedName() == QLatin1String("ABCDEFGHIJKLMNOP"); });
    QTest::mouseClick(d.button("btn_op_save"), Qt::LeftButton);
    QCOMPARE(d.saved.count(), 1);
    QVERIFY(hiddenWhenReported);
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
}

void TestDeviceNameDialog::emptiedFieldGetsStoredNameBackOnFocusLoss_data()
{
    QTest::addColumn<bool>("clickSave");
    QTest::newRow("click on the dialog") << false;
    QTest::newRow("click on Save") << true;
}

// An emptied field takes the stored name back once it loses the focus. Both rows must end with
// "Office PC" in the field and in the setting, whether or not the loss of focus came with a save.
void TestDeviceNameDialog::emptiedFieldGetsStoredNameBackOnFocusLoss()
{
    QFETCH(bool, clickSave);
    OpenDialog d;
    QVERIFY(d.open());
    d.field->selectAll();
    QTest::keyClick(d.field, Qt::Key_Backspace);
    QCOMPARE(d.field->text(), QString());
    if (clickSave) {
        // The button takes the focus before its click: the name is back when it is saved.
        QTest::mouseClick(d.button("btn_op_save"), Qt::LeftButton);
        QCOMPARE(d.saved.count(), 1);
    } else {
        // The point lies on the dialog's own surface, not on a button, so the focus leaves the
        // field and nothing is saved.
        QTest::mouseClick(&d.dialog, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!d.field->hasFocus());
        QCOMPARE(d.saved.count(), 0);
    }
    QCOMPARE(d.field->text(), QStringLiteral("Office PC"));
    QCOMPARE(storedName(), QStringLiteral("Office PC"));
}

void TestDeviceNameDialog::returnSavesWithoutClosing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("new name") << "Lab 3";
    // With no text to type, Return arrives in an empty field that still has the focus. The refill
    // belongs to focus loss, so here the empty name itself is stored.
    QTest::newRow("emptied field") << "";
}

void TestDeviceNameDialog::returnSavesWithoutClosing()
{
    QFETCH(QString, typed);
    OpenDialog d;
    QVERIFY(d.open());
    d.field->selectAll();
    QTest::keyClick(d.field, Qt::Key_Backspace);
    QTest::keyClicks(d.field, typed);
    QTest::keyClick(d.field, Qt::Key_Return);
    QCOMPARE(d.saved.count(), 1);
    QCOMPARE(storedName(), typed);
    QVERIFY(d.dialog.isVisible());

    // The keypad's Enter is not Return.
    QTest::keyClick(d.field, Qt::Key_Enter);
    QCOMPARE(d.saved.count(), 1);
}

// A plain QDialog rejects and closes on Escape. This one must stay open, send neither signal and
// keep the unsaved "Office PC!" in its field.
void TestDeviceNameDialog::escapeChangesNothing()
{
    OpenDialog d;
    QVERIFY(d.open());
    QTest::keyClicks(d.field, QStringLiteral("!"));
    QTest::keyClick(d.field, Qt::Key_Escape);
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.saved.count() + d.cancelled.count(), 0);
    QCOMPARE(storedName(), QStringLiteral("Office PC"));
    QCOMPARE(d.field->text(), QStringLiteral("Office PC!"));
}

void TestDeviceNameDialog::cancelAndCloseGiveUpWithoutSaving()
{
    OpenDialog d;
    QVERIFY(d.open());
    QTest::keyClicks(d.field, QStringLiteral("2"));
    QList<bool> visibleWhenReported;
    // Notes for each report whether the dialog was still showing, which tells the two ways out
    // apart.
    connect(&d.dialog, &DeviceNameMenuDialog::signalCancelEditEvent,
            [&] { visibleWhenReported << d.dialog.isVisible(); });

    QTest::mouseClick(d.button("btn_op_cancel"), Qt::LeftButton);
    // Cancel only hid the dialog, so the same object is shown again, with the same spies and
    // listener, for the close button.
    QVERIFY(d.open());
    QTest::mouseClick(d.button("btn_close"), Qt::LeftButton);
    // Cancel closes before it reports; the close button reports first.
    QCOMPARE(visibleWhenReported, (QList<bool> { false, true }));
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(d.saved.count(), 0);
    QCOMPARE(storedName(), QStringLiteral("Office PC"));
    // Between showings the field keeps what it held.
    QCOMPARE(d.field->text(), QStringLiteral("Office PC2"));
}

// The looks are compared as pieces of style sheet text, so even a change of spacing in the
// dialog's style strings fails here.
void TestDeviceNameDialog::fieldLooksFollowFocus()
{
    OpenDialog d;
    QVERIFY(d.open());
    QWidget *halo = d.dialog.findChild<QWidget *>(QStringLiteral("widget_lineedit"));
    QVERIFY(halo->styleSheet().contains("rgba(0, 133, 255, 0.1)"));
    QVERIFY(d.field->styleSheet().contains("border:1px solid rgb(0,133,255)"));
    d.field->clearFocus();
    QVERIFY(halo->styleSheet().contains("background-color: rgb(255, 255, 255)"));
    QVERIFY(d.field->styleSheet().contains("rgb(244,244,245)"));
    QVERIFY(d.field->styleSheet().contains("border:none"));
}

void TestDeviceNameDialog::textsFollowTheLanguage()
{
    DeviceNameMenuDialog dialog(nullptr);
    auto text = [&](const char *name) {
        QWidget *widget = dialog.findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        // Each name passed in belongs to a label or a push button, so what is not a label is cast
        // without a check. Another kind of widget needs its own branch.
        return static_cast<QPushButton *>(widget)->text();
    };
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/res/res/zh.qm")));
    QCoreApplication::installTranslator(&chinese);
    // QApplication posts the language change to its top-level windows, so the texts only change
    // once the pending events have run.
    QCoreApplication::processEvents();
    // The list holds copies, so the Chinese texts can still be compared after the translator is
    // gone.
    const QStringList translated { text("label_title"), text("label_error"), text("btn_op_cancel"), text("btn_op_save") };
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(translated, (QStringList { QStringLiteral("设备名称"), QStringLiteral("最多 16 个字符"),
                                        QStringLiteral("取消"), QStringLiteral("保存") }));
    QCOMPARE(text("btn_op_save"), QStringLiteral("Save"));
    // The field keeps what it holds.
    QCOMPARE(dialog.findChild<QLineEdit *>()->text(), QStringLiteral("Office PC"));
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestDeviceNameDialog)
#include "test_device_name_dialog.moc"
