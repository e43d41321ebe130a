/*
 * Checks how key presses become a shortcut text, how that text is stored, and how the buttons and
 * global hot keys of the settings dialog follow it. A DialogGetShorCut turns key events into a
 * text and reports it through signalAccept; DialogShortcut opens it for the clicked button, saves
 * the result and adjusts its GlobalShortcut children. The stored text NONE stands for no hot key
 * and is shown as a translated word. The tests share one settings file, so init clears the
 * shortcut group before each of them.
 */
#include "ClickableLabel.h"
#include "DialogGetShorCut.h"
#include "DialogShortcut.h"
#include "GlobalShortcut.h"
#include "LogCapture.h"
#include "Settings.h"
#include "ShortcutSettings.h"
#include "TestEnv.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

using corvane::platform::GlobalShortcut;

namespace {

using KeyPresses = QList<QPair<int, int>>; // key, modifiers

QString resultText(DialogGetShorCut *dialog)
{
    // The label is found by its object name; if it is renamed, this is a null pointer and the test
    // crashes instead of failing a comparison.
    return dialog->findChild<QLabel *>(QStringLiteral("label_result"))->text();
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

void clearShortcutSettings()
{
    // Removing a group removes the keys below it, which covers the /other/ keys used here. The
    // change is written at the latest when this local object is destroyed, before a dialog reads
    // the file.
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.remove(QStringLiteral("other"));
}

QString storedSetting(const QString &key)
{
    // Reads the file itself, so a key that is not stored gives an empty text and not a default.
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(key).toString();
}

} // namespace

// Without an X11 desktop (offscreen): the capture, the stored keys and the buttons; no key
// can be held there.
class TestShortcutCapture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        // English words, as the program shows them: "None" for the key "NONE".
        QVERIFY(m_english.load(QStringLiteral(":/res/res/en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }
    void init() { clearShortcutSettings(); }

    void captures_data()
    {
        QTest::addColumn<KeyPresses>("presses");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("captured");
        // Modifiers appear in the fixed order Ctrl, Shift, Alt, whatever order they were pressed
        // in. The letters in these rows are kept, while F5, 7 and Escape give None and drop their
        // modifiers.
        QTest::newRow("Ctrl+Shift+Alt+K") << KeyPresses { { Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier } }
                                          << "Ctrl+Shift+Alt+K" << true;
        QTest::newRow("Shift then Ctrl then K")
            << KeyPresses { { Qt::Key_Shift, Qt::ShiftModifier }, { Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier },
                   { Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier } }
            << "Ctrl+Shift+K" << true;
        QTest::newRow("K alone") << KeyPresses { { Qt::Key_K, Qt::NoModifier } } << "K" << true;
        QTest::newRow("Meta and keypad ignored") << KeyPresses { { Qt::Key_Q, Qt::MetaModifier | Qt::KeypadModifier } }
                                                 << "Q" << true;
        QTest::newRow("F5") << KeyPresses { { Qt::Key_F5, Qt::ControlModifier } } << "None" << true;
        QTest::newRow("7") << KeyPresses { { Qt::Key_7, Qt::NoModifier } } << "None" << true;
        QTest::newRow("Escape") << KeyPresses { { Qt::Key_Escape, Qt::NoModifier } } << "None" << true;
        // Without a main key the earlier text stays and nothing counts as captured, so OK closes
        // the dialog without the signal.
        QTest::newRow("modifiers alone") << KeyPresses { { Qt::Key_Shift, Qt::ShiftModifier }, { Qt::Key_Alt, Qt::AltModifier } }
                                         << "Ctrl+E" << false;
    }
    void captures()
    {
        // QFETCH is a macro, so the type needs an alias: the comma inside the pair type would
        // split the macro's arguments.
        QFETCH(KeyPresses, presses);
        QFETCH(QString, shown);
        QFETCH(bool, captured);
        DialogGetShorCut dialog(nullptr);
        // No row but the last expects this start text, so a key press that is wrongly ignored gets
        // noticed.
        dialog.setCurrentKey(QStringLiteral("Ctrl+E"));
        dialog.show();
        for (const auto &press : presses)
            QTest::keyPress(&dialog, Qt::Key(press.first), Qt::KeyboardModifiers(press.second));
        // A QDialog closes on Escape by default; here Escape has to be taken as a key like the
        // others, so the dialog must still be open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(resultText(&dialog), shown);
        // The key text does not depend on the language, while the label shows the translated word.
        QCOMPARE(dialog.resultKey(), shown == QLatin1String("None") ? QStringLiteral("NONE") : shown);
        QSignalSpy accepted(&dialog, &DialogGetShorCut::signalAccept);
        button(&dialog, "btn_ok")->click();
        QCOMPARE(accepted.count(), captured ? 1 : 0);
        // The result is Accepted even when nothing was captured, so a caller has to rely on
        // signalAccept to learn of a new key.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void cancelForgetsTheCapture()
    {
        DialogGetShorCut dialog(nullptr);
        dialog.setCurrentKey(QStringLiteral("Ctrl+E"));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_J, Qt::ControlModifier);
        button(&dialog, "btn_cancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QSignalSpy accepted(&dialog, &DialogGetShorCut::signalAccept);
        // The same object is shown again, so a capture left over from before Cancel would now be
        // reported by OK.
        dialog.show();
        button(&dialog, "btn_ok")->click();
        QCOMPARE(accepted.count(), 0);
    }

    // What the buttons show and which keys are asked for, from what is stored. No key is
    // held without X11, and each says so.
    void buttonsFollowTheSettings_data()
    {
        QTest::addColumn<QStringList>("stored"); // cast, pause, mute; a null entry is not written
        QTest::addColumn<QStringList>("shown");
        // QString() is null and is skipped when storing, while "" is written as an empty value.
        // Both lead to the default keys.
        QTest::newRow("nothing stored") << QStringList { QString(), QString(), QString() }
                                        << QStringList { "Ctrl+E", "Ctrl+P", "Ctrl+Alt+M" };
        QTest::newRow("empty values") << QStringList { "", "", "" } << QStringList { "Ctrl+E", "Ctrl+P", "Ctrl+Alt+M" };
        QTest::newRow("mute NONE") << QStringList { QString(), QString(), "NONE" }
                                   << QStringList { "Ctrl+E", "Ctrl+P", "None" };
        QTest::newRow("captured keys") << QStringList { "K", "Ctrl+Shift+Alt+Z", QString() }
                                       << QStringList { "K", "Ctrl+Shift+Alt+Z", "Ctrl+Alt+M" };
    }
    void buttonsFollowTheSettings()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        // Same order as the columns: cast, pause, mute.
        const QStringList keys { "/other/CastShortcut", "/other/PauseCastShortcut", "/other/MuteShortcut" };
        for (int i = 0; i < 3; ++i) {
            if (!stored.at(i).isNull())
                saveSetting(keys.at(i), stored.at(i));
        }
        // Has to exist before the dialog, whose constructor already asks for the hot keys and logs
        // the failures.
        LogCapture log;
        DialogShortcut dialog(nullptr);
        QCOMPARE(button(&dialog, "btn_start_end")->text(), shown.at(0));
        QCOMPARE(button(&dialog, "btn_pause_resume")->text(), shown.at(1));
        QCOMPARE(button(&dialog, "btn_mute")->text(), shown.at(2));
        // In the "mute NONE" row this is 3 - 1 = 2: a key shown as None gets no GlobalShortcut and
        // no message.
        const int asked = int(shown.count() - shown.count(QStringLiteral("None")));
        const auto hotKeys = dialog.findChildren<GlobalShortcut *>();
        QCOMPARE(hotKeys.size(), asked);
        for (GlobalShortcut *hotKey : hotKeys)
            QVERIFY(!hotKey->isRegistered());
        QCOMPARE(log.count(QStringLiteral("QxtGlobalShortcut failed to register:")), asked);
        // In a new row the cast text must not be the beginning of another key's text, or two
        // messages would match.
        QCOMPARE(log.count(QStringLiteral("QxtGlobalShortcut failed to register: ") + shown.at(0)), 1);
    }

    // A key button opens the capture on its key; OK stores what was captured, F5 stores
    // "NONE", Cancel stores nothing.
    void editsOneKey()
    {
        DialogShortcut dialog(nullptr);
        // One capture dialog serves both buttons used below, so a click has to load it with the
        // key of that button first.
        DialogGetShorCut *capture = dialog.captureDialog();
        button(&dialog, "btn_pause_resume")->click();
        // The dialog is modal, yet click() has returned, so it is shown without a nested event
        // loop that would block the test here.
        QVERIFY(capture->isVisible());
        QVERIFY(capture->isModal());
        QCOMPARE(resultText(capture), QStringLiteral("Ctrl+P"));
        QTest::keyClick(capture, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        button(capture, "btn_ok")->click();
        QCOMPARE(storedSetting(QStringLiteral("/other/PauseCastShortcut")), QStringLiteral("Ctrl+Shift+K"));
        QCOMPARE(button(&dialog, "btn_pause_resume")->text(), QStringLiteral("Ctrl+Shift+K"));
        // Still three: the hot key for the new text takes the place of the old one instead of
        // joining it.
        QCOMPARE(dialog.findChildren<GlobalShortcut *>().size(), 3);

        button(&dialog, "btn_mute")->click();
        QTest::keyClick(capture, Qt::Key_F5);
        button(capture, "btn_ok")->click();
        QCOMPARE(storedSetting(QStringLiteral("/other/MuteShortcut")), QStringLiteral("NONE"));
        QCOMPARE(button(&dialog, "btn_mute")->text(), QStringLiteral("None"));
        QCOMPARE(dialog.findChildren<GlobalShortcut *>().size(), 2);

        // Opening on NONE must work as well, and the Alt+M captured next must leave no trace after
        // Cancel.
        button(&dialog, "btn_mute")->click();
        QCOMPARE(resultText(capture), QStringLiteral("None"));
        QTest::keyClick(capture, Qt::Key_M, Qt::AltModifier);
        button(capture, "btn_cancel")->click();
        QCOMPARE(storedSetting(QStringLiteral("/other/MuteShortcut")), QStringLiteral("NONE"));

        // A quick click on the link puts the defaults back.
        QTest::mouseClick(dialog.findChild<ClickableLabel *>(QStringLiteral("label_to_default")), Qt::LeftButton);
        QCOMPARE(readCastShortcut(), QStringLiteral("Ctrl+E"));
        QCOMPARE(readPauseCastShortcut(), QStringLiteral("Ctrl+P"));
        QCOMPARE(readMuteShortcut(), QStringLiteral("Ctrl+Alt+M"));
        QCOMPARE(button(&dialog, "btn_mute")->text(), QStringLiteral("Ctrl+Alt+M"));
        QCOMPARE(dialog.findChildren<GlobalShortcut *>().size(), 3);
    }

    void clickTiming_data()
    {
        QTest::addColumn<quint32>("press");
        QTest::addColumn<quint32>("release");
        QTest::addColumn<bool>("click");
        // A click ends less than 300 ms after the press. The times are unsigned and wrap at 2^32:
        // 0x2B - 0xFFFFFF00 gives 256 + 43 = 299, still a click, and 0x2C gives 300, which is not.
        QTest::newRow("299 ms") << 1000u << 1299u << true;
        QTest::newRow("300 ms") << 1000u << 1300u << false;
        QTest::newRow("299 ms across the wrap") << 0xFFFFFF00u << 0x2Bu << true;
        QTest::newRow("300 ms across the wrap") << 0xFFFFFF00u << 0x2Cu << false;
    }
    void clickTiming()
    {
        QFETCH(quint32, press);
        QFETCH(quint32, release);
        QFETCH(bool, click);
        QCOMPARE(ClickableLabel::isClick(press, release), click);
    }

    void onlyTheLeftButtonClicks()
    {
        ClickableLabel label(nullptr);
        QSignalSpy clicked(&label, &ClickableLabel::clicked);
        // mouseClick sends press and release without a delay, so the time limit is met and the
        // button alone decides.
        QTest::mouseClick(&label, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

private:
    // A translator removes itself from the application when it is destroyed; as a local of
    // initTestCase it would be gone before the first test.
    QTranslator m_english;
};

QTEST_MAIN(TestShortcutCapture)
#include "test_shortcut_capture.moc"
