/*
 * Drives two password dialogs against a ReceiverBox in the same process that records what it
 * receives and knows which passwords to accept. The check calls return only when their dialog is
 * done, so each test first queues steps in a ModalScript, then makes the call, and the steps type
 * and click while it runs. The outcome is judged by the returned value, by the page and texts
 * shown, and by the exact bytes or the number of connections the box saw. Data-driven tests cover
 * the input rules and the buttons.
 */
#include "BoxCommandChannel.h"
#include "DialogPassword.h"
#include "ModalScript.h"
#include "PassWorddialog.h"
#include "ReceiverBox.h"
#include "ReceiverEntry.h"
#include "TestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using corvane::test::kWaitMs;
using corvane::test::waitUntil;

namespace {

template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    // Stops the run and names the widget, which says more than a crash on a null pointer in some
    // later step.
    if (!found)
        qFatal("no child %s", name);
    return found;
}

int page(QWidget *dialog)
{
    // In the large dialog 0 is the input page, 1 is shown during a check, 2 is the error page and
    // 3 follows a refusal. The small dialog uses 0 and 1 in the same way.
    return child<QStackedWidget>(dialog, "stackedWidget")->currentIndex();
}

QString fieldText(QWidget *dialog)
{
    return child<QLineEdit>(dialog, "lineEdit")->text();
}

void type(QWidget *dialog, const QString &text)
{
    // Goes through key events because QLineEdit::setText() does not consult the validator. Each
    // character is sent alone, so a refused one is dropped and the rest still arrive: "ab-c"
    // leaves "abc".
    QLineEdit *field = child<QLineEdit>(dialog, "lineEdit");
    field->setFocus();
    // Key presses carrying the text, also beyond Latin-1.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(0), QString(c), Qt::NoModifier);
}

void click(QWidget *dialog, const char *button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

// These features make checkDevice ask for a password.
const ReceiverEntry kHall { QStringLiteral("Hall"), QStringLiteral("127.0.0.2"), QStringLiteral("40") };

} // namespace

class TestPasswordDialogs : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh box for each test, so recorded bytes and connections start from nothing.
        m_box = std::make_unique<ReceiverBox>();
        // Both spellings are accepted because the small dialog sends the text as typed while the
        // large one turns it into upper case.
        m_box->commandChannel().setAcceptedSecrets({ QStringLiteral("abc123"), QStringLiteral("ABC123") });
        QVERIFY(m_box->commandChannel().listen());
    }
    void cleanup() { m_box.reset(); }

    void receiversWithoutPasswordPassAtOnce_data()
    {
        QTest::addColumn<QString>("features");
        QTest::addColumn<bool>("asks");
        // The features are hexadecimal text, and the rows fit a test of bit 0x40: it is clear in 0
        // and 80 and set in 40 and 7FFFFFFF. FFFFFFFF has the bit too, but lies above the largest
        // signed 32-bit value, 7FFFFFFF, and is expected to pass like text that is no number.
        QTest::newRow("0") << "0" << false;
        QTest::newRow("80") << "80" << false;
        QTest::newRow("beyond 32 signed bits") << "FFFFFFFF" << false;
        QTest::newRow("not hexadecimal") << "password" << false;
        QTest::newRow("40") << "40" << true;
        QTest::newRow("7FFFFFFF") << "7FFFFFFF" << true;
    }
    void receiversWithoutPasswordPassAtOnce()
    {
        QFETCH(QString, features);
        QFETCH(bool, asks);
        const ReceiverEntry entry { QStringLiteral("Hall"), QStringLiteral("127.0.0.2"), features };
        for (int which = 0; which < 2; ++which) {
            std::unique_ptr<QDialog> dialog;
            if (which == 0)
                dialog = std::make_unique<PassWorddialog>(nullptr);
            else
                dialog = std::make_unique<DialogPassword>(nullptr);
            bool shown = false;
            // Prepared before the call because checkDevice does not return while the dialog is
            // open. If no password is asked for, the step does not run and shown stays false.
            ModalScript script(dialog.get());
            script.then([&] {
                shown = dialog->isVisible();
                dialog->reject();
            });
            // Each class has its own checkDevice and QDialog has none, so the dialog is cast back
            // to the type chosen above by the same value of which.
            const bool passed = which == 0 ? static_cast<PassWorddialog *>(dialog.get())->checkDevice(&entry)
                                           : static_cast<DialogPassword *>(dialog.get())->checkDevice(&entry);
            QCOMPARE(passed, !asks);
            QCOMPARE(shown, asks);
        }
        // Neither passing at once nor cancelling may contact the receiver.
        QCOMPARE(m_box->commandChannel().connections().size(), 0);
    }

    void smallDialogInputRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The small dialog takes up to six ASCII letters and digits and keeps their case.
        QTest::newRow("letters and digits") << "abc123" << "abc123";
        QTest::newRow("seventh refused") << "abc1234" << "abc123";
        QTest::newRow("sign refused") << "ab-c" << "abc";
        QTest::newRow("blank refused") << "a b" << "ab";
        // The two bytes are one accented letter in UTF-8. It counts as a letter in Unicode but not
        // in ASCII, so it is refused.
        QTest::newRow("accented refused") << QString::fromUtf8("caf\xc3\xa9") << "caf";
    }
    void smallDialogInputRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PassWorddialog dialog(nullptr);
        type(&dialog, typed);
        QCOMPARE(fieldText(&dialog), shown);
    }

    void largeDialogInputRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The large dialog takes up to eight characters and shows them in upper case: of the nine
        // in "abcd12345" the last is dropped, leaving "ABCD1234".
        QTest::newRow("upper case") << "abc123" << "ABC123";
        QTest::newRow("ninth refused") << "abcd12345" << "ABCD1234";
        QTest::newRow("sign refused") << "ab-1" << "AB1";
        QTest::newRow("blank refused") << "a b" << "AB";
    }
    void largeDialogInputRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DialogPassword dialog(nullptr);
        type(&dialog, typed);
        QCOMPARE(fieldText(&dialog), shown);
    }

    void smallDialogAcceptsTheRightPassword()
    {
        PassWorddialog dialog(nullptr);
        int pageDuringCheck = -1;
        ModalScript script(&dialog);
        script.then([&] {
            QCOMPARE(page(&dialog), 0);
            QCOMPARE(child<QLabel>(&dialog, "label")->text(), QStringLiteral("str_input_password"));
            type(&dialog, QStringLiteral("abc123"));
            click(&dialog, "btn_OK");
            // Read right after the click, before the event loop can deliver the receiver's answer,
            // so it shows the page used during the check. It is compared after the call.
            pageDuringCheck = page(&dialog);
        });
        QVERIFY(dialog.checkDevice(&kHall));
        QVERIFY(script.finished());
        QCOMPARE(pageDuringCheck, 1);
        // A request is the command line, the password line and an empty line, each ended by CR LF.
        // The password goes out in the case it was typed.
        QCOMPARE(m_box->commandChannel().allReceived(), QByteArray("CHECKPASSWORD\r\nabc123\r\n\r\n"));
    }

    void smallDialogShowsTheRefusal()
    {
        PassWorddialog dialog(nullptr);
        QLabel *prompt = child<QLabel>(&dialog, "label");
        ModalScript script(&dialog);
        // The answer arrives some time after the click, so the second step waits for the refusal
        // text instead of a fixed time.
        script.then([&] {
                  type(&dialog, QStringLiteral("wrong1"));
                  click(&dialog, "btn_OK");
              })
            .when([&] { return prompt->text() == QLatin1String("str_password_erro"); },
                [&] {
                    QCOMPARE(page(&dialog), 0);
                    QCOMPARE(prompt->styleSheet(), QStringLiteral("color: red;"));
                    click(&dialog, "btn_Cancel");
                });
        // checkIp gets no features, so nothing in the call can tell it that the receiver needs no
        // password.
        QVERIFY(!dialog.checkIp(QStringLiteral("127.0.0.2")));
        QVERIFY(script.finished());
        // The next opening shows the prompt again; the field keeps its text.
        ModalScript again(&dialog);
        again.then([&] {
            QCOMPARE(prompt->styleSheet(), QStringLiteral("color: black;"));
            QCOMPARE(fieldText(&dialog), QStringLiteral("wrong1"));
            click(&dialog, "btn_close");
        });
        QVERIFY(!dialog.checkIp(QStringLiteral("127.0.0.2")));
        QVERIFY(again.finished());
    }

    void smallDialogSendsAnEmptyPassword()
    {
        PassWorddialog dialog(nullptr);
        ModalScript script(&dialog);
        script.then([&] { click(&dialog, "btn_OK"); })
            .when([&] { return child<QLabel>(&dialog, "label")->text() == QLatin1String("str_password_erro"); },
                [&] { dialog.reject(); });
        QVERIFY(!dialog.checkIp(QStringLiteral("127.0.0.2")));
        QVERIFY(script.finished());
        // The password line is there but empty, which gives three CR LF in a row. The large dialog
        // stops an empty input before sending it.
        QCOMPARE(m_box->commandChannel().allReceived(), QByteArray("CHECKPASSWORD\r\n\r\n\r\n"));
    }

    void unreachableReceiverIsARefusal()
    {
        // The receiver now turns connections away. The large dialog must then show page 3, as it
        // does for a wrong password, and return false once cancelled.
        m_box->commandChannel().refuse();
        DialogPassword dialog(nullptr);
        ModalScript script(&dialog);
        script.then([&] {
                  type(&dialog, QStringLiteral("abc123"));
                  click(&dialog, "btn_ok");
              })
            .when([&] { return page(&dialog) == 3; }, [&] { click(&dialog, "btn_cancel_2"); });
        QVERIFY(!dialog.checkDevice(&kHall));
        QVERIFY(script.finished());
    }

    void largeDialogAcceptsAndRemembers()
    {
        DialogPassword dialog(nullptr);
        ModalScript script(&dialog);
        script.then([&] {
            QCOMPARE(child<QLabel>(&dialog, "label_title")->text(), QStringLiteral("input Hall password"));
            QVERIFY(child<QLabel>(&dialog, "label_empty")->isHidden());
            type(&dialog, QStringLiteral("abc123"));
            click(&dialog, "btn_ok");
            QCOMPARE(page(&dialog), 1);
        });
        QVERIFY(dialog.checkDevice(&kHall));
        QVERIFY(script.finished());
        // The password is reported in the upper-case form that was sent, not as typed.
        QCOMPARE(dialog.verifiedPassword(), QStringLiteral("ABC123"));
        QCOMPARE(m_box->commandChannel().allReceived(), QByteArray("CHECKPASSWORD\r\nABC123\r\n\r\n"));
    }

    void emptyInputIsRefusedLocally()
    {
        DialogPassword dialog(nullptr);
        QLabel *empty = child<QLabel>(&dialog, "label_empty");
        ModalScript script(&dialog);
        script.then([&] {
                  // The validator drops both blanks, so the field is still empty when the button
                  // is clicked. The dialog shows its hint and stays on the input page.
                  type(&dialog, QStringLiteral("  "));
                  click(&dialog, "btn_ok");
                  QVERIFY(!empty->isHidden());
                  QCOMPARE(page(&dialog), 0);
                  // The first accepted character hides the hint again.
                  type(&dialog, QStringLiteral("x"));
                  QVERIFY(empty->isHidden());
              })
            .then([&] { click(&dialog, "btn_cancel"); });
        QVERIFY(!dialog.checkIp(QStringLiteral("127.0.0.2"), QString(), QString(), false));
        QVERIFY(script.finished());
        // No receiver name was passed in, so the title has none either.
        QCOMPARE(child<QLabel>(&dialog, "label_title")->text(), QStringLiteral("input password"));
        QCOMPARE(m_box->commandChannel().connections().size(), 0);
    }

    void handedInPasswordRefusedQuietly()
    {
        m_box->commandChannel().setAnswerDelayMs(300); // time to see the loading page
        DialogPassword dialog(nullptr);
        ModalScript script(&dialog);
        // Page 1 shows up without any click: the handed-in password is sent as soon as the dialog
        // opens.
        script.then([&] { QCOMPARE(page(&dialog), 1); })
            .when([&] { return page(&dialog) == 0; },
                [&] {
                    // After the refusal the field is empty and the hint hidden, so the user starts
                    // as if nothing had been handed in.
                    QCOMPARE(fieldText(&dialog), QString());
                    QVERIFY(child<QLabel>(&dialog, "label_empty")->isHidden());
                    type(&dialog, QStringLiteral("abc123"));
                    click(&dialog, "btn_ok");
                });
        QVERIFY(dialog.checkIp(QStringLiteral("127.0.0.2"), QStringLiteral("Hall"), QStringLiteral("WRONG1"), true));
        QVERIFY(script.finished());
        QCOMPARE(dialog.verifiedPassword(), QStringLiteral("ABC123"));
        // Both attempts reach the box in order, the handed-in password first and the typed one
        // after it.
        QCOMPARE(m_box->commandChannel().allReceived(),
            QByteArray("CHECKPASSWORD\r\nWRONG1\r\n\r\nCHECKPASSWORD\r\nABC123\r\n\r\n"));
    }

    void handedInPasswordAcceptedAtOnce()
    {
        DialogPassword dialog(nullptr);
        // There is no script to press a button here, so the call can return only if the dialog
        // closes by itself once the password is accepted.
        QVERIFY(dialog.checkIp(QStringLiteral("127.0.0.2"), QStringLiteral("Hall"), QStringLiteral("abc123"), true));
        QCOMPARE(dialog.verifiedPassword(), QStringLiteral("ABC123"));
    }

    // A handed-in password skips the validator: one that would end the request early and
    // add lines of its own is never placed in the field nor sent.
    void handedInPasswordWithLineBreaksRefused_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("CR") << "abc\rGETPASSWORDCONFIG";
        QTest::newRow("LF") << "abc\n\nsayByebye";
        // The length is given because the text would otherwise end at the NUL, and only "abc"
        // would be tested.
        QTest::newRow("NUL") << QString::fromLatin1("abc\0def", 7);
    }
    void handedInPasswordWithLineBreaksRefused()
    {
        QFETCH(QString, password);
        DialogPassword dialog(nullptr);
        ModalScript script(&dialog);
        // The dialog still opens, but on the input page with an empty field, as if no password had
        // been handed in.
        script.then([&] {
            QCOMPARE(page(&dialog), 0);
            QCOMPARE(fieldText(&dialog), QString());
            dialog.reject();
        });
        QVERIFY(!dialog.checkIp(QStringLiteral("127.0.0.2"), QStringLiteral("Hall"), password, true));
        QVERIFY(script.finished());
        // Gives a connection made by mistake time to reach the box before they are counted.
        QTest::qWait(100);
        QCOMPARE(m_box->commandChannel().connections().size(), 0);
    }

    void refusalShowsTheRetryPage()
    {
        DialogPassword dialog(nullptr);
        ModalScript script(&dialog);
        script.then([&] {
                  type(&dialog, QStringLiteral("wrong"));
                  click(&dialog, "btn_ok");
              })
            .when([&] { return page(&dialog) == 3; },
                [&] {
                    // Inside a running check this button leads back to an empty input page and
                    // keeps the dialog open.
                    click(&dialog, "btn_reinput");
                    QCOMPARE(page(&dialog), 0);
                    QCOMPARE(fieldText(&dialog), QString());
                    QVERIFY(dialog.isVisible());
                    dialog.reject();
                });
        QVERIFY(!dialog.checkDevice(&kHall));
        QVERIFY(script.finished());
    }

    // Each answering button: whether the dialog closes, and how.
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<bool>("retryOnly");
        QTest::addColumn<int>("rejected");
        QTest::addColumn<int>("endPage");
        QTest::newRow("cancel") << "btn_cancel" << 0 << false << 1 << 0;
        QTest::newRow("cancel on the error page") << "btn_cancel_2" << 2 << false << 1 << 2;
        QTest::newRow("retry") << "btn_retry" << 2 << false << 0 << 0;
        QTest::newRow("enter again") << "btn_reinput" << 3 << false << 0 << 0;
        // After showRetryOnly() the same button closes the dialog with a rejection, where the row
        // above stays open and goes back to input.
        QTest::newRow("enter again, retry only") << "btn_reinput" << 3 << true << 1 << 0;
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(int, startPage);
        QFETCH(bool, retryOnly);
        QFETCH(int, rejected);
        QFETCH(int, endPage);
        DialogPassword dialog(nullptr);
        QSignalSpy rejections(&dialog, &QDialog::rejected);
        QSignalSpy acceptances(&dialog, &QDialog::accepted);
        if (retryOnly)
            dialog.showRetryOnly();
        else
            dialog.show();
        // Only the retry-only opening has to be modal; for a plain show() the check passes either
        // way.
        QVERIFY(dialog.isModal() || !retryOnly);
        // The page is set by hand after opening, so each button can be tried without a receiver
        // having to bring the dialog there.
        child<QStackedWidget>(&dialog, "stackedWidget")->setCurrentIndex(startPage);
        click(&dialog, button.toLatin1().constData());
        QCOMPARE(rejections.count(), rejected);
        QCOMPARE(acceptances.count(), 0);
        QCOMPARE(page(&dialog), endPage);
        // Visible exactly when no rejection was counted: 0 keeps the dialog open, 1 means it has
        // closed.
        QCOMPARE(dialog.isVisible(), rejected == 0);
    }

    void smallDialogButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("close") << "btn_close";
        QTest::newRow("cancel") << "btn_Cancel";
    }
    void smallDialogButtons()
    {
        QFETCH(QString, button);
        PassWorddialog dialog(nullptr);
        QSignalSpy rejections(&dialog, &QDialog::rejected);
        dialog.show();
        click(&dialog, button.toLatin1().constData());
        QCOMPARE(rejections.count(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void openWhileShownIsRefused()
    {
        PassWorddialog small(nullptr);
        small.show();
        // No script runs here: the calls must return false at once while the dialog is already
        // open, and not start waiting for an answer.
        QVERIFY(!small.checkIp(QStringLiteral("127.0.0.2")));
        QVERIFY(!small.checkDevice(&kHall));
        DialogPassword large(nullptr);
        large.show();
        // Even a handed-in password must not be sent in this state, which the connection count
        // below confirms.
        QVERIFY(!large.checkIp(QStringLiteral("127.0.0.2"), QString(), QStringLiteral("abc"), true));
        QVERIFY(!large.checkDevice(&kHall));
        QTest::qWait(100);
        QCOMPARE(m_box->commandChannel().connections().size(), 0);
    }

private:
    // Created in init() and destroyed in cleanup(), so it exists only while a test runs.
    std::unique_ptr<ReceiverBox> m_box;
};

QTEST_MAIN(TestPasswordDialogs)
#include "test_password_dialogs.moc"
