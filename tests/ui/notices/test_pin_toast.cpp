/*
 * Tests the PIN entry toast through key and mouse events: which characters the field takes, which
 * key confirms, what showing it again resets, how focus changes its look and how a long receiver
 * name is shortened. Each test builds its own fixture, which finds the inner widgets by object
 * name and records the OK and cancel signals from construction on. All tests but the one for the
 * title show the fixture first, since typing and focus need an active window.
 */
#include "PassWordToastDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Members are initialised in declaration order, so the dialog must stay first: the lookups and
// signal spies below it all use it.
struct PinToast {
    PassWordToastDialog dialog { nullptr };
    QLineEdit *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_pwd"));
    QWidget *frame = dialog.findChild<QWidget *>(QStringLiteral("widget_lineedit"));
    QLabel *title = dialog.findChild<QLabel *>(QStringLiteral("label_title"));
    QSignalSpy ok { &dialog, &PassWordToastDialog::signalPasswordInputOKEvent };
    QSignalSpy cancel { &dialog, &PassWordToastDialog::signalPasswordInputCancelEvent };

    // Shown as the main window shows it: active, with the field focused.
    bool show()
    {
        dialog.showToast();
        QApplication::setActiveWindow(&dialog);
        // False when the window does not become active in time or the field lacks the focus, so
        // callers verify the result before typing.
        return QTest::qWaitForWindowActive(&dialog) && field->hasFocus();
    }
};

// Types text key by key; letters beyond ASCII come as a keyboard layout sends them:
// a key event carrying the character.
void type(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        // Only ASCII goes through keyClick. The limit is 0x80 and not 0x100, so Latin-1 letters
        // such as ä also take the path below.
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

} // namespace

class TestPinToast : public QObject {
    Q_OBJECT
private slots:
    void acceptsUpToEightLettersOrDigits_data();
    void acceptsUpToEightLettersOrDigits();
    void onlyReturnInTheFieldConfirms_data();
    void onlyReturnInTheFieldConfirms();
    void showingStartsEmptyAndFocused();
    void fieldLooksFocusedOnlyWithFocus();
    void longReceiverNamesAreElided();
};

void TestPinToast::acceptsUpToEightLettersOrDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("field");
    QTest::newRow("six digits") << "123456" << QString() << "123456";
    QTest::newRow("eight letters, both cases") << "abCDefGH" << QString() << "abCDefGH";
    // Keystrokes are judged one at a time, so the first eight stay and only the 9 is lost. The
    // paste of nine digits below is judged as a whole and leaves the field empty.
    QTest::newRow("a ninth keystroke adds nothing") << "aB3dE5gH9" << QString() << "aB3dE5gH";
    QTest::newRow("hyphen and blank refused") << "12-34 56" << QString() << "123456";
    QTest::newRow("non-ASCII letters refused") << QStringLiteral("äé中b") << QString() << "b";
    QTest::newRow("punctuation refused") << "a.b_c!" << QString() << "abc";
    QTest::newRow("paste that fits") << QString() << "Ab12Cd34" << "Ab12Cd34";
    QTest::newRow("paste too long refused whole") << QString() << "123456789" << "";
    // The 12 typed beforehand stays, because a refused insertion changes nothing.
    QTest::newRow("paste with a blank refused whole") << "12" << "34 56" << "12";
}

void TestPinToast::acceptsUpToEightLettersOrDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, field);
    PinToast pin;
    QVERIFY(pin.show());
    type(pin.field, typed);
    // A default QString is null and marks a row without a paste. insert() adds its text as one
    // edit, which is what sets these rows apart from typing.
    if (!pasted.isNull())
        pin.field->insert(pasted);
    QCOMPARE(pin.field->text(), field);
    // This mode masks only the display; text() above still returns the real characters.
    QCOMPARE(pin.field->echoMode(), QLineEdit::Password);
    // Reaching eight characters must not confirm by itself.
    QCOMPARE(pin.ok.count() + pin.cancel.count(), 0);
}

void TestPinToast::onlyReturnInTheFieldConfirms_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fieldFocused");
    QTest::addColumn<bool>("confirms");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true;
    // Qt has separate key codes for Return and the keypad's Enter, and only the first one
    // confirms.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << false;
    QTest::newRow("Return after a click beside the field") << int(Qt::Key_Return) << int(Qt::NoModifier) << false
                                                          << false;
}

void TestPinToast::onlyReturnInTheFieldConfirms()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fieldFocused);
    QFETCH(bool, confirms);
    PinToast pin;
    QVERIFY(pin.show());
    QTest::keyClicks(pin.field, QStringLiteral("Ab12"));
    if (!fieldFocused) {
        QTest::mouseClick(pin.title, Qt::LeftButton);
        QVERIFY(!pin.field->hasFocus());
    }
    // ignoreMessage also fails the test if the message never comes, so this checks the debug
    // output too. The number is the decimal value of Qt::Key_Return, 0x01000004.
    if (confirms)
        QTest::ignoreMessage(QtDebugMsg, "PassWord keycode: 16777220");
    // After the click on the title there may be no focused widget at all; the key then goes to the
    // dialog, so the toast still receives it.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &pin.dialog;
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(pin.cancel.count(), 0);
    QCOMPARE(pin.ok.count(), confirms ? 1 : 0);
    // A key that does not confirm must leave the toast open, not merely keep quiet.
    QCOMPARE(pin.dialog.isVisible(), !confirms);
    if (confirms) {
        // The signal's first argument carries the text as typed, with its case kept.
        QCOMPARE(pin.ok.first().first().toString(), QStringLiteral("Ab12"));
        QCOMPARE(pin.dialog.result(), int(QDialog::Accepted));
    }
}

void TestPinToast::showingStartsEmptyAndFocused()
{
    PinToast pin;
    QVERIFY(pin.show());
    QTest::keyClicks(pin.field, QStringLiteral("1234"));
    // Typed text and a lost focus are the two things the second showing has to undo.
    QTest::mouseClick(pin.title, Qt::LeftButton);
    QVERIFY(pin.show()); // shown again while visible: empty, focused, nothing said
    QCOMPARE(pin.field->text(), QString());
    QCOMPARE(pin.ok.count() + pin.cancel.count(), 0);

    // OK with an empty field hands over the empty text.
    pin.dialog.findChild<QAbstractButton *>(QStringLiteral("btn_op_ok"))->click();
    QCOMPARE(pin.ok.count(), 1);
    QCOMPARE(pin.ok.first().first().toString(), QString());
}

void TestPinToast::fieldLooksFocusedOnlyWithFocus()
{
    PinToast pin;
    QVERIFY(pin.show());
    // The looks are recognised by fragments of the style sheets, so even the blanks count: the
    // frame's colour is written with them, the field's border colour without.
    QVERIFY(pin.frame->styleSheet().contains(QLatin1String("rgba(0, 133, 255, 0.1)")));
    QVERIFY(pin.field->styleSheet().contains(QLatin1String("border:1px solid rgb(0,133,255)")));
    // Absolute spacing makes the 3.0 below a number of pixels, not a percentage.
    QCOMPARE(pin.field->font().letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(pin.field->font().letterSpacing(), 3.0);

    QTest::mouseClick(pin.title, Qt::LeftButton); // the card beside the field
    QVERIFY(!pin.field->hasFocus());
    QVERIFY(pin.frame->styleSheet().contains(QLatin1String("background-color: rgb(255, 255, 255)")));
    QVERIFY(pin.field->styleSheet().contains(QLatin1String("background-color: rgb(244,244,245)")));
    QVERIFY(pin.field->styleSheet().contains(QLatin1String("border:none")));
    // The scale rule resets the font; the spacing comes back with the field's next event.
    pin.dialog.rezieWindow(0);
    QTest::mouseClick(pin.field, Qt::LeftButton);
    QCOMPARE(pin.field->font().letterSpacing(), 3.0);
    // Bringing back the spacing must not undo the pixel size that the scale rule has just set.
    QCOMPARE(pin.field->font().pixelSize(), 14);
}

void TestPinToast::longReceiverNamesAreElided()
{
    PinToast pin;
    pin.dialog.setDeviceName(QStringLiteral("Room 4"));
    QCOMPARE(pin.title->text(), QStringLiteral("PIN Code for Room 4"));
    // The getter returns the plain name, without the prefix that the title adds.
    QCOMPARE(pin.dialog.deviceName(), QStringLiteral("Room 4"));
    QCOMPARE(pin.title->font().pixelSize(), 13);
    QCOMPARE(pin.title->font().weight(), int(QFont::Bold));

    const QString longName = QStringLiteral("Conference room on the fourth floor, east wing");
    pin.dialog.setDeviceName(longName);
    const QString shown = pin.title->text();
    // The prefix and the start of the name survive; the cut is at the end, marked by the single
    // character U+2026.
    QVERIFY(shown.startsWith(QStringLiteral("PIN Code for Conf")));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // The limit is a width in pixels measured with the title's own font, so the number of
    // characters that remain depends on the font.
    QVERIFY(QFontMetrics(pin.title->font()).horizontalAdvance(shown) <= 246);
    pin.dialog.rezieWindow(0);
    QCOMPARE(pin.title->text(), shown); // a resize keeps the title as it was
}

QTEST_MAIN(TestPinToast)
#include "test_pin_toast.moc"
