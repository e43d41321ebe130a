/*
 * Drives the dialogs through their own child widgets, found by object name, and checks what a user
 * or connected code would notice: label texts, visibility, emitted signals and the stored client
 * name. A test builds its dialog, attaches signal spies before acting, then clicks or types
 * through the helpers below and compares. The client name and the settings live outside the
 * dialogs, so tests that read the name back first save a known value. Where timing matters, the
 * checks run the event loop until the result arrives.
 */
#include "DialogAbout.h"
#include "DialogChangeName.h"
#include "DialogLoading.h"
#include "DialogPublic.h"
#include "DialogReconnect.h"
#include "ModalScript.h"
#include "NamedChild.h"
#include "Settings.h"
#include "TestEnv.h"
#include "messageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QStackedWidget>
#include <QtTest>

namespace {

void click(QWidget *dialog, const QString &button)
{
    // Simulates a press and release at the button's centre instead of calling its click(), so the
    // widget's own mouse handling is part of the test.
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Types text as key presses carrying it, also beyond Latin-1.
void typeText(QWidget *widget, const QString &text)
{
    // The key code is 0, so the line edit has only the event's text to insert. QTest::keyClicks
    // would turn each character into Latin-1 first and lose the Chinese ones.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(0), QString(c), Qt::NoModifier);
}

QString labelText(QWidget *dialog, const QString &name)
{
    return child<QLabel>(dialog, name)->text();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test. A slot ending
// in _data fills the table for the slot of the same name, which then runs once per row.
class TestDormantDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    void nameIsTrimmedAndStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "Lab PC" << "Lab PC";
        // Ten characters are typed, which is below the limit of 13, so the outer blanks are
        // accepted by the field and removed only when the name is stored.
        QTest::newRow("blanks around") << "  Lab PC  " << "Lab PC";
        QTest::newRow("thirteen characters") << "ABCDEFGHIJKLM" << "ABCDEFGHIJKLM";
        // The fourteenth key press is dropped and the first 13 characters stay. A paste behaves
        // differently, see longPasteIsRefusedWhole.
        QTest::newRow("fourteenth refused") << "ABCDEFGHIJKLMN" << "ABCDEFGHIJKLM";
        QTest::newRow("unicode") << QString::fromUtf8("会议室电脑") << QString::fromUtf8("会议室电脑");
    }
    void nameIsTrimmedAndStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Differs from the expected name in every row, so a dialog that stores nothing cannot
        // pass.
        saveClientName(QStringLiteral("before"));
        DialogChangeName dialog(nullptr);
        QSignalSpy changed(&dialog, &DialogChangeName::signalNameChange);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.show();
        dialog.loadName();
        QLineEdit *field = child<QLineEdit>(&dialog, QStringLiteral("lineEdit"));
        QCOMPARE(field->text(), QStringLiteral("before"));
        // The row's text must count alone: "before" would already take six of the 13 places.
        field->clear();
        typeText(field, typed);
        click(&dialog, QStringLiteral("btn_ok"));
        QCOMPARE(readClientName(), stored);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(accepted.count(), 1);
        // By now the dialog has closed, so isVisible() would be false for any child. isHidden()
        // looks at the label's own state and still tells whether the message was raised.
        QVERIFY(child<QLabel>(&dialog, QStringLiteral("label_empty"))->isHidden());
    }

    void blankNameIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        // The field is not empty here, but nothing is left after trimming, so it has to be refused
        // like the empty row.
        QTest::newRow("three spaces") << "   ";
    }
    void blankNameIsRefused()
    {
        QFETCH(QString, typed);
        saveClientName(QStringLiteral("kept"));
        DialogChangeName dialog(nullptr);
        QSignalSpy changed(&dialog, &DialogChangeName::signalNameChange);
        dialog.show();
        dialog.loadName();
        QLineEdit *field = child<QLineEdit>(&dialog, QStringLiteral("lineEdit"));
        QLabel *empty = child<QLabel>(&dialog, QStringLiteral("label_empty"));
        QVERIFY(empty->isHidden());
        field->clear();
        QTest::keyClicks(field, typed);
        click(&dialog, QStringLiteral("btn_ok"));
        QVERIFY(!empty->isHidden());
        QCOMPARE(empty->text(), QStringLiteral("Input cannot be empty!"));
        // A refused name leaves the dialog open for another try, with no signal sent and the old
        // name still stored.
        QVERIFY(dialog.isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(readClientName(), QStringLiteral("kept"));
        // One character typed hides the message again.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("x"));
        QVERIFY(empty->isHidden());
    }

    void longPasteIsRefusedWhole()
    {
        DialogChangeName dialog(nullptr);
        QLineEdit *field = child<QLineEdit>(&dialog, QStringLiteral("lineEdit"));
        field->setText(QStringLiteral("short"));
        QApplication::clipboard()->setText(QStringLiteral("a name far too long"));
        // With all text selected the paste would replace it, so "short" takes up no room. The 19
        // pasted characters exceed the limit by themselves, and the field keeps its old text
        // instead of taking the first 13.
        field->selectAll();
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("short"));
    }

    void nameDialogCloseButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << "btn_cancel";
        QTest::newRow("close") << "btn_close";
    }
    void nameDialogCloseButtons()
    {
        QFETCH(QString, button);
        saveClientName(QStringLiteral("kept"));
        DialogChangeName dialog(nullptr);
        QSignalSpy changed(&dialog, &DialogChangeName::signalNameChange);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        // An edit that is not confirmed: both buttons must drop it, so neither the signal nor the
        // stored name may show "other".
        child<QLineEdit>(&dialog, QStringLiteral("lineEdit"))->setText(QStringLiteral("other"));
        click(&dialog, button);
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(readClientName(), QStringLiteral("kept"));
    }

    // Each page's button: the dialog's own outcome and the one signal it emits.
    void publicDialogButtons_data()
    {
        QTest::addColumn<int>("page"); // 0 confirm, 1 request, 2 message
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("emitted"); // allow, deny, cancel request
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accept") << 0 << "btn_ok" << QList<int> { 1, 0, 0 } << true;
        QTest::newRow("deny") << 0 << "btn_cancel" << QList<int> { 0, 1, 0 } << false;
        QTest::newRow("cancel request") << 1 << "btn_cancel_request" << QList<int> { 0, 0, 1 } << false;
        // This page only informs: none of the three signals is sent, yet the dialog ends as
        // accepted.
        QTest::newRow("message OK") << 2 << "btn_OK_msg" << QList<int> { 0, 0, 0 } << true;
    }
    void publicDialogButtons()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(QList<int>, emitted);
        QFETCH(bool, accepted);
        DialogPublic dialog(nullptr);
        QSignalSpy allow(&dialog, &DialogPublic::allowInviteCastSignal);
        QSignalSpy deny(&dialog, &DialogPublic::denyInviteCastSignal);
        QSignalSpy cancel(&dialog, &DialogPublic::cancelRequestSignal);
        QSignalSpy accepts(&dialog, &QDialog::accepted);
        QSignalSpy rejects(&dialog, &QDialog::rejected);
        const QString text = QStringLiteral("Room 3 invites you");
        // Ordered by page number, so that labels.at(page) is the label the page shows its text in.
        const QStringList labels { QStringLiteral("label_msg"), QStringLiteral("label_request_msg"),
            QStringLiteral("label_msg_msg") };
        // The first argument has a different text, so a label filled from it would fail the
        // comparison below.
        if (page == 0)
            dialog.showConfirm(QStringLiteral("unused"), text);
        else if (page == 1)
            dialog.showRequest(QStringLiteral("unused"), text);
        else
            dialog.showMessage(QStringLiteral("unused"), text);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isModal());
        QCOMPARE(child<QStackedWidget>(&dialog, QStringLiteral("stackedWidget"))->currentIndex(), page);
        QCOMPARE(labelText(&dialog, labels.at(page)), text);
        click(&dialog, button);
        // The message page accepts only after a delay, so this polls with the event loop running.
        // A sum of 1 also rules out a dialog that both accepts and rejects.
        QTRY_COMPARE(accepts.count() + rejects.count(), 1);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE((QList<int> { allow.count(), deny.count(), cancel.count() }), emitted);
        QCOMPARE(accepts.count(), accepted ? 1 : 0);
    }

    // Showing a box that is still open rejects the first one, but sends neither allow nor deny:
    // the first invitation counts as unanswered, and code listening to those two signals hears
    // nothing of it.
    void secondShowRejectsTheOpenBox()
    {
        DialogPublic dialog(nullptr);
        QSignalSpy allow(&dialog, &DialogPublic::allowInviteCastSignal);
        QSignalSpy deny(&dialog, &DialogPublic::denyInviteCastSignal);
        QSignalSpy rejects(&dialog, &QDialog::rejected);
        dialog.showConfirm(QString(), QStringLiteral("first"));
        dialog.showConfirm(QString(), QStringLiteral("second"));
        QCOMPARE(rejects.count(), 1);
        QCOMPARE(allow.count() + deny.count(), 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(labelText(&dialog, QStringLiteral("label_msg")), QStringLiteral("second"));
    }

    // OK on the message page clears the text at once and accepts 100 ms later.
    void messageOkTiming()
    {
        DialogPublic dialog(nullptr);
        QSignalSpy accepts(&dialog, &QDialog::accepted);
        dialog.showMessage(QString(), QStringLiteral("Shared"));
        QCOMPARE(dialog.focusWidget(), child<QPushButton>(&dialog, QStringLiteral("btn_OK_msg")));
        QElapsedTimer elapsed;
        elapsed.start();
        click(&dialog, QStringLiteral("btn_OK_msg"));
        QCOMPARE(labelText(&dialog, QStringLiteral("label_msg_msg")), QString());
        // The text is already gone while the dialog is not yet accepted, which shows that the two
        // steps are separate.
        QCOMPARE(accepts.count(), 0);
        QVERIFY(accepts.wait(5000));
        // The bound is a little under 100 ms to leave room for a timer that fires slightly early.
        QVERIFY2(elapsed.elapsed() >= 90, qPrintable(QString::number(elapsed.elapsed())));

        // Destroyed before the delay ends: nothing is called on it afterwards.
        auto *gone = new DialogPublic(nullptr);
        gone->showMessage(QString(), QStringLiteral("bye"));
        click(gone, QStringLiteral("btn_OK_msg"));
        delete gone;
        // Waits well past the 100 ms delay, so that a late call on the deleted dialog would happen
        // inside this test.
        QTest::qWait(300);
    }

    void reconnectAttempts()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/res/res/en.qm")));
        // Installed before the dialog is built, because the expected texts below are the English
        // ones and not the untranslated keys.
        QCoreApplication::installTranslator(&english);
        DialogReconnect dialog(nullptr);
        QLabel *tip = child<QLabel>(&dialog, QStringLiteral("label_request_msg"));
        QSignalSpy rejects(&dialog, &QDialog::rejected);
        for (int attempt = 1; attempt <= 10; ++attempt) {
            dialog.nextAttempt();
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.isModal());
            QCOMPARE(tip->text(), QStringLiteral("Network error! Reconnecting: %1 (Total : 10)").arg(attempt));
        }
        QCOMPARE(rejects.count(), 0);
        dialog.nextAttempt(); // the eleventh closes it
        QVERIFY(!dialog.isVisible());
        QCOMPARE(rejects.count(), 1);
        QCOMPARE(dialog.attempts(), 0);
        dialog.nextAttempt(); // and counting starts again
        QVERIFY(dialog.isVisible());
        QCOMPARE(tip->text(), QStringLiteral("Network error! Reconnecting: 1 (Total : 10)"));
        // messageBoxAboutText compares untranslated keys such as str_copyright, so the English
        // texts must not stay installed after this test.
        QCoreApplication::removeTranslator(&english);
    }

    void reconnectCancel()
    {
        DialogReconnect dialog(nullptr);
        QSignalSpy cancelled(&dialog, &DialogReconnect::reconnectCancelSignal);
        QSignalSpy rejects(&dialog, &QDialog::rejected);
        dialog.setReconnecting(true);
        for (int attempt = 1; attempt <= 4; ++attempt)
            dialog.nextAttempt();
        click(&dialog, QStringLiteral("btn_cancel_request"));
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(rejects.count(), 1);
        QVERIFY(!dialog.isReconnecting());
        // Cancelling also resets the count: after four attempts the next one is number 1, not 5.
        dialog.nextAttempt();
        QCOMPARE(dialog.attempts(), 1);
        dialog.setReconnecting(true); // counts from 0 again, keeps showing
        QCOMPARE(dialog.attempts(), 0);
        QVERIFY(dialog.isReconnecting());
        // Stopping from code closes the dialog without the cancel signal, so its count stays at
        // the 1 from the click.
        dialog.stopReconnect();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(cancelled.count(), 1);
    }

    void loadingPages()
    {
        DialogLoading dialog(nullptr);
        QStackedWidget *pages = child<QStackedWidget>(&dialog, QStringLiteral("stackedWidget"));
        QSignalSpy cancelled(&dialog, &DialogLoading::cancelConnectSignal);
        QSignalSpy rejects(&dialog, &QDialog::rejected);
        // Without cancelling, page 1 is shown and the cancel button is out of sight; with it, page
        // 0. The second call switches the page of the dialog that is already open.
        dialog.showLoading(false);
        QVERIFY(dialog.isModal());
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("btn_cancel_request"))->isVisible());
        dialog.showLoading(true);
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(child<QPushButton>(&dialog, QStringLiteral("btn_cancel_request"))->isVisible());
        // Runs while the signal is being emitted, so it checks the order: the dialog must already
        // be rejected when listeners hear of the cancel. The count of 1 also shows that the second
        // showLoading rejected nothing.
        connect(&dialog, &DialogLoading::cancelConnectSignal, this, [&] { QCOMPARE(rejects.count(), 1); });
        click(&dialog, QStringLiteral("btn_cancel_request"));
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void aboutDialog()
    {
        DialogAbout dialog(nullptr);
        QSignalSpy update(&dialog, &DialogAbout::updtateClickSignal);
        QSignalSpy rejects(&dialog, &QDialog::rejected);
        dialog.show();
        QCOMPARE(labelText(&dialog, QStringLiteral("label_ver")), QStringLiteral("Ver:1.2.0310"));
        QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("btn_policy"))->isVisible());
        QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("btn_protocol"))->isVisible());
        QVERIFY(!child<QLabel>(&dialog, QStringLiteral("label_line"))->isVisible());
        QVERIFY(!dialog.isModal());
        click(&dialog, QStringLiteral("btn_update"));
        QCOMPARE(update.count(), 1);
        // The update button only reports the click; the dialog stays open until it is closed
        // itself.
        QVERIFY(dialog.isVisible());
        click(&dialog, QStringLiteral("btn_close"));
        QCOMPARE(rejects.count(), 1);
    }

    void messageBoxClosesAndDeletesItself_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << "btn_ok";
        QTest::newRow("close") << "btn_close";
    }
    void messageBoxClosesAndDeletesItself()
    {
        QFETCH(QString, button);
        // Must be on the heap, because the box deletes itself after closing. The QPointer turns
        // null at that moment, which makes the deletion visible without touching freed memory.
        QPointer<messageBox> box = new messageBox(nullptr);
        box->setMessage(QStringLiteral("Saved"));
        box->show();
        QCOMPARE(labelText(box, QStringLiteral("label_middle")), QStringLiteral("Saved"));
        click(box, button);
        // The deletion may come with a later pass of the event loop, which this macro runs while
        // it polls.
        QTRY_VERIFY(box.isNull());
    }

    void messageBoxAboutText()
    {
        // Saved before setAboutText so that it is there to be read. The address holds &, < and >,
        // the characters that need escaping in rich text.
        saveSetting(QStringLiteral("company_website"), QStringLiteral("https://example.org/?a=1&b=<2>"));
        // A local box is fine here because it is never closed, so its self-deletion does not
        // start.
        messageBox box(nullptr);
        box.setAboutText();
        QCOMPARE(labelText(&box, QStringLiteral("label_top")), QStringLiteral("str_version1.2.0310"));
        QCOMPARE(labelText(&box, QStringLiteral("label_middle")), QStringLiteral("str_copyright"));
        QLabel *bottom = child<QLabel>(&box, QStringLiteral("label_bottom"));
        // The escaped form is expected twice, in the link target and in the visible text: &
        // becomes &amp; and <2> becomes &lt;2&gt;.
        QCOMPARE(bottom->text(),
            QStringLiteral("str_company_website<a href=https://example.org/?a=1&amp;b=&lt;2&gt;>"
                           "https://example.org/?a=1&amp;b=&lt;2&gt;</a>"));
        QVERIFY(bottom->openExternalLinks());
        QCOMPARE(labelText(&box, QStringLiteral("label_title")), QStringLiteral("Plovex"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDormantDialogs)
#include "test_dormant_dialogs.moc"
