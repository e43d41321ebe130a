/*
 * Checks the custom widgets one by one: address entry, volume popup, click slider, key-reporting
 * line edit, icon font helper and spinner. Input goes in as simulated keys and mouse presses or
 * through the widgets' own methods, and results are read from child widgets, signals and values.
 * The address typing test depends on real keyboard focus, so its window has to be active before
 * typeKeys sends anything. The slider and spinner tests wait until their windows are exposed,
 * while the others work on widgets that are not shown.
 */
#include "IPCtrl.h"
#include "IconHelper.h"
#include "LineEdit.h"
#include "MySlider.h"
#include "Rotate_Widget.h"
#include "TestEnv.h"
#include "widget_voice.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Types into whichever widget has the focus: '<' Left, '>' Right, '#' Backspace.
void typeKeys(const QString &keys)
{
    for (const QChar key : keys) {
        // Looked up again for every key, because the key before may have moved the focus to
        // another field.
        QWidget *target = QApplication::focusWidget();
        // A failure here leaves only this helper. It is recorded, but the calling test carries on
        // to its own comparisons.
        QVERIFY(target);
        if (key == QLatin1Char('<'))
            QTest::keyClick(target, Qt::Key_Left);
        else if (key == QLatin1Char('>'))
            QTest::keyClick(target, Qt::Key_Right);
        else if (key == QLatin1Char('#'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, key.toLatin1());
        QCoreApplication::processEvents(); // the advance is queued behind the key
    }
}

// Returns the fields in address order, so the list index matches the focus column of the typing
// table.
QList<QLineEdit *> ipFields(IPCtrl *control)
{
    return { control->findChild<QLineEdit *>(QStringLiteral("lineEdit")),
        control->findChild<QLineEdit *>(QStringLiteral("lineEdit_2")),
        control->findChild<QLineEdit *>(QStringLiteral("lineEdit_3")),
        control->findChild<QLineEdit *>(QStringLiteral("lineEdit_4")) };
}

} // namespace

class TestDormantWidgets : public QObject {
    Q_OBJECT
private slots:
    void ipEntryTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("focus");
        QTest::newRow("three digits move on") << "192" << QStringList { "192", "", "", "" } << 1;
        QTest::newRow("zero moves on") << "0" << QStringList { "0", "", "", "" } << 1;
        // The 0 completes the first field and moves on at once, so the 1 lands in the second.
        QTest::newRow("no leading zero") << "01" << QStringList { "0", "1", "", "" } << 1;
        QTest::newRow("full stop moves on, refused itself") << "10." << QStringList { "10", "", "", "" } << 1;
        QTest::newRow("comma moves on") << "10," << QStringList { "10", "", "", "" } << 1;
        QTest::newRow("full stop in an empty field stays") << "." << QStringList { "", "", "", "" } << 0;
        // The 6 is refused because 256 is above 255. Only two digits remain, so the focus does not
        // move either.
        QTest::newRow("256 refused") << "256" << QStringList { "25", "", "", "" } << 0;
        QTest::newRow("whole address") << "1.2.3.4" << QStringList { "1", "2", "3", "4" } << 3;
        // Each 255 moves on by itself, so the full stop after it meets an empty field and does
        // nothing. In the last field the fourth digit is refused and the focus stays.
        QTest::newRow("last field never moves on") << "255.255.255.2555" << QStringList { "255", "255", "255", "255" } << 3;
        // The first backspace removes the 2, the second finds the field empty and goes back, and
        // the 3 is then added after the 1.
        QTest::newRow("backspace in an empty field goes back") << "1.2##3" << QStringList { "13", "", "", "" } << 0;
        // The first Left only moves the cursor before the 2. The second leaves the field, and the
        // 5 goes in behind the 1.
        QTest::newRow("left at the start goes back") << "1.2<<5" << QStringList { "15", "2", "", "" } << 0;
        QTest::newRow("right at the end goes on") << "1>7" << QStringList { "1", "7", "", "" } << 1;
        QTest::newRow("right inside stays") << "12<>" << QStringList { "12", "", "", "" } << 0;
    }
    void ipEntryTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, fields);
        QFETCH(int, focus);
        IPCtrl control(nullptr);
        control.show();
        // Without an active window there is no focus widget for typeKeys to send to.
        QApplication::setActiveWindow(&control);
        QVERIFY(QTest::qWaitForWindowActive(&control));
        control.clearFields();
        typeKeys(keys);
        const QList<QLineEdit *> edits = ipFields(&control);
        QStringList texts;
        for (QLineEdit *edit : edits)
            texts << edit->text();
        QCOMPARE(texts, fields);
        QCOMPARE(QApplication::focusWidget(), edits.at(focus));
    }

    void ipEntryAddress()
    {
        IPCtrl control(nullptr);
        const QList<QLineEdit *> edits = ipFields(&control);
        const QStringList parts { "10", "0", "0", "1" };
        // Setting the texts directly bypasses the key handling, so this test needs neither focus
        // nor a shown window.
        for (int i = 0; i < 4; ++i)
            edits.at(i)->setText(parts.at(i));
        QCOMPARE(control.address(), QStringLiteral("10.0.0.1"));
        edits.at(1)->clear();
        // One empty field is enough to make the whole address the literal text "NULL", not a null
        // or empty string, so callers have to compare with that word.
        QCOMPARE(control.address(), QStringLiteral("NULL"));
        control.clearFields();
        for (QLineEdit *edit : edits)
            QVERIFY(edit->text().isEmpty());
    }

    void volumePopup()
    {
        widget_voice popup(nullptr);
        QLabel *label = popup.findChild<QLabel *>(QStringLiteral("labelVol"));
        QSlider *slider = popup.findChild<QSlider *>(QStringLiteral("slider_voice"));
        QCOMPARE(label->text(), QStringLiteral("0")); // until the first change
        QCOMPARE(slider->value(), 23);
        QCOMPARE(slider->maximum(), 100);
        QVERIFY(popup.windowFlags().testFlag(Qt::Popup));
        QSignalSpy moved(&popup, &widget_voice::sliderMoved);
        popup.setSliderPosition(40);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().first().toInt(), 40);
        QCOMPARE(label->text(), QStringLiteral("40"));
    }

    void volumePopupScale()
    {
        widget_voice popup(nullptr);
        QLabel *label = popup.findChild<QLabel *>(QStringLiteral("labelVol"));
        QSlider *slider = popup.findChild<QSlider *>(QStringLiteral("slider_voice"));
        const QSize before = popup.size();
        const QString sheet = slider->styleSheet();
        popup.applyScale(1.0f);
        QCOMPARE(label->font().pixelSize(), 14);
        QCOMPARE(popup.size(), before);
        QCOMPARE(slider->styleSheet(), sheet);
        popup.applyScale(0.8f);
        // 14 x 0.8 = 11.2, which becomes 11. Only the font shrinks; the popup keeps its size below
        // a scale of 1.
        QCOMPARE(label->font().pixelSize(), 11);
        QCOMPARE(popup.size(), before);
        popup.applyScale(1.5f);
        QCOMPARE(label->font().pixelSize(), 21);
        QCOMPARE(popup.size(), QSize(84, 270));
        QVERIFY(slider->styleSheet().startsWith(QStringLiteral("QSlider{margin-top:12px;margin-bottom:12px;}")));
        // The radius is half the handle's 27 pixels in whole numbers, 13.
        QVERIFY(slider->styleSheet().contains(
            QStringLiteral("height:27px;width:27px;border-radius:13px;border:none;background:#DC4B29;margin:-12px;}")));
    }

    void sliderJumpsToTheClick_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("value");
        // On a vertical slider the value grows upwards: y = 0 of 200 gives 100 and y = 100 gives
        // 50. A horizontal one grows to the right, so x = 50 of 200 gives 25.
        QTest::newRow("top is the maximum") << int(Qt::Vertical) << QPoint(10, 0) << int(Qt::LeftButton) << 100;
        QTest::newRow("vertical middle") << int(Qt::Vertical) << QPoint(10, 100) << int(Qt::LeftButton) << 50;
        QTest::newRow("horizontal quarter") << int(Qt::Horizontal) << QPoint(50, 10) << int(Qt::LeftButton) << 25;
        // The same point gives 100 with the left button, so a value of 0 shows that the button was
        // told apart.
        QTest::newRow("right button does not jump") << int(Qt::Vertical) << QPoint(10, 0) << int(Qt::RightButton) << 0;
    }
    void sliderJumpsToTheClick()
    {
        QFETCH(int, orientation);
        QFETCH(QPoint, point);
        QFETCH(int, button);
        QFETCH(int, value);
        MySlider slider(nullptr);
        slider.setOrientation(Qt::Orientation(orientation));
        slider.setRange(0, 100);
        slider.setValue(0);
        slider.resize(orientation == Qt::Vertical ? QSize(20, 200) : QSize(200, 20));
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QTest::mousePress(&slider, Qt::MouseButton(button), Qt::NoModifier, point);
        // Checked before the release, because the jump has to happen on the press.
        QCOMPARE(slider.value(), value);
        QTest::mouseRelease(&slider, Qt::MouseButton(button), Qt::NoModifier, point);
    }

    void keyReportingLineEdit()
    {
        LineEdit field(nullptr);
        QVERIFY(field.isReadOnly());
        QCOMPARE(field.alignment(), Qt::AlignCenter);
        QStringList textAtSignal;
        // The slot runs during the emission, so it records the text as it was when the signal was
        // sent.
        connect(&field, &LineEdit::keyBackSpace, this, [&] { textAtSignal << field.text(); });
        QTest::keyClick(&field, Qt::Key_Backspace); // empty, still reported
        QCOMPARE(textAtSignal, QStringList { QString() });
        QTest::keyClicks(&field, QStringLiteral("ab"));
        QCOMPARE(field.text(), QStringLiteral("ab"));
        // The field reports itself as read-only although typed keys do change its text, so
        // isReadOnly() does not tell whether typing works here.
        QVERIFY(field.isReadOnly());
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(textAtSignal.last(), QStringLiteral("ab")); // reported before it applies
        QCOMPARE(field.text(), QStringLiteral("a"));
        QVERIFY(field.isReadOnly());
    }

    void iconGlyphs()
    {
        IconHelper helper(this);
        // The parent passed in is not kept: the helper becomes a child of the application object.
        // Being a local, it is destroyed at the end of this test, which also removes it from that
        // parent.
        QCOMPARE(helper.parent(), QCoreApplication::instance());
        QVERIFY2(helper.family().contains(QStringLiteral("FontAwesome")), qPrintable(helper.family()));
        QLabel label;
        helper.setIcon(&label, QChar(0xf015), 20);
        QCOMPARE(label.text(), QString(QChar(0xf015)));
        QCOMPARE(label.font().family(), helper.family());
        QCOMPARE(label.font().pointSize(), 20);
        QPushButton button;
        helper.setIcon(&button, QChar(0xf00d), 12);
        QCOMPARE(button.text(), QString(QChar(0xf00d)));
        QCOMPARE(button.font().pointSize(), 12);
        // The glyph is in the font: it is drawn, not left blank.
        QVERIFY(QFontMetrics(button.font()).inFont(QChar(0xf00d)));
    }

    // The one shared angle moves 10 degrees per repaint of any spinner and wraps at 360.
    void spinnerAngle()
    {
        Rotate_Widget first(nullptr);
        Rotate_Widget second(nullptr);
        first.resize(40, 40);
        second.resize(40, 40);
        first.show();
        second.show();
        // repaint() does nothing on a hidden widget, so the angle would not move before both are
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        for (int i = 0; i < 40; ++i) {
            const int before = Rotate_Widget::angle();
            first.repaint();
            second.repaint();
            // Two repaints of 10 degrees each make 20, whichever spinner is painted. From 350 the
            // result is 370 % 360 = 10, and 40 rounds turn 800 degrees, so the wrap is passed at
            // least twice.
            QCOMPARE(Rotate_Widget::angle(), (before + 20) % 360);
        }
    }
};

QTEST_MAIN(TestDormantWidgets)
#include "test_dormant_widgets.moc"
