/*
 * Checks how the mirror source popup and the volume popup turn stored settings, clicks, keys and
 * hover events into visible state, stored values and signals. The source tests write the setting
 * before building the popup, which takes its choice from it, then read back the check state, the
 * icon style and the setting. The slider tests press a bare VoiceSlider at given points and look
 * at the first value it reports, then check that the volume popup's label and signal keep up with
 * its slider. The setting is shared between tests, so a test that depends on it writes it first.
 */
#include "MenusTestHelpers.h"
#include "MirrorSourceChooseWidget.h"
#include "MirrorSourceWidget.h"
#include "TestEnv.h"
#include "VoiceSlider.h"
#include "mirror_voice_widget.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace menus_test;

namespace {

QString iconStyle(const QWidget *row)
{
    return child<QLabel>(row, "label_icon")->styleSheet();
}

QString mainStyle(const QWidget *row)
{
    return child<QWidget>(row, "widget_main")->styleSheet();
}

// The file name is matched with its extension. The hover icon is icon_mirror_source_selected.png,
// which does not contain "select.png", so a chosen row under the pointer does not count as showing
// this mark.
bool showsSourceMark(const QWidget *row)
{
    return iconStyle(row).contains(QLatin1String("icon_mirror_source_select.png"));
}

} // namespace

// Test data columns are stored as QVariant, which needs the type declared to the meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestMirrorSourceVolume : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void sourceFollowsSettingAtStart_data();
    void sourceFollowsSettingAtStart();
    void sourceClicksStoreAndReport();
    void sourceRowShadesUnderPointer();
    void sliderClickJumpsToPoint_data();
    void sliderClickJumpsToPoint();
    void volumeLabelAndSignalFollowValue();
};

// The setting is read as a number and anything but zero means extend: "3" counts as on, while "on"
// is no number and counts as off, like a missing value.
void TestMirrorSourceVolume::sourceFollowsSettingAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("extend");
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("any other number") << "3" << true;
    QTest::newRow("not a number") << "on" << false;
}

void TestMirrorSourceVolume::sourceFollowsSettingAtStart()
{
    QFETCH(QString, stored);
    QFETCH(bool, extend);
    // Has to come before the popup is built, since the checks look at its state straight after
    // construction.
    putSetting(QStringLiteral("extend_screen_enable"), stored);
    MirrorSourceWidget popup(nullptr);
    auto *full = child<MirrorSourceChooseWidget>(&popup, "widget_full_screen");
    auto *extended = child<MirrorSourceChooseWidget>(&popup, "widget_extend_screen");
    QCOMPARE(full->isChecked(), !extend);
    QCOMPARE(extended->isChecked(), extend);
    QCOMPARE(showsSourceMark(full), !extend);
    QCOMPARE(showsSourceMark(extended), extend);
    QCOMPARE(rowText(full), QStringLiteral("Share full screen"));
    QCOMPARE(rowText(extended), QStringLiteral("Enable extend screen"));
}

// One popup goes through a series of clicks, and changed counts the reports so far, so each step
// relies on the count the previous one left: 1, 2 and 3, then no more. Adding a step that reports
// shifts the later numbers.
void TestMirrorSourceVolume::sourceClicksStoreAndReport()
{
    putSetting(QStringLiteral("extend_screen_enable"), QString());
    MirrorSourceWidget popup(nullptr);
    auto *full = child<MirrorSourceChooseWidget>(&popup, "widget_full_screen");
    auto *extended = child<MirrorSourceChooseWidget>(&popup, "widget_extend_screen");
    QSignalSpy changed(&popup, &MirrorSourceWidget::signalMirrorSourceChanged);

    QTest::mouseClick(extended, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(storedSetting(QStringLiteral("extend_screen_enable")), QStringLiteral("1"));
    // The row that lost the choice must have its icon cleared, not merely differ from the mark, so
    // the full style is compared.
    QCOMPARE(iconStyle(full), QStringLiteral("background-color: transparent;"));
    QVERIFY(showsSourceMark(extended));
    QVERIFY(!full->isChecked() && extended->isChecked());

    // The chosen row again: stored and reported again, still chosen.
    QTest::mouseClick(extended, Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QVERIFY(extended->isChecked());

    // A release away from the row still goes to it and chooses it.
    QTest::mousePress(full, Qt::LeftButton);
    QTest::mouseRelease(full, Qt::LeftButton, {}, QPoint(full->width() + 40, full->height() + 40));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(storedSetting(QStringLiteral("extend_screen_enable")), QStringLiteral("0"));
    QVERIFY(full->isChecked() && !extended->isChecked());

    // Only the left button chooses: the count stays at 3 and the full screen row stays chosen.
    QTest::mouseClick(extended, Qt::RightButton);
    QCOMPARE(changed.count(), 3);
    QVERIFY(full->isChecked() && !extended->isChecked());

    // Numbers other than the two rows' are ignored.
    popup.slotChecked(3);
    QCOMPARE(changed.count(), 3);

    // Another language: both texts follow, the choice and its icon stay.
    {
        // The translation lasts as long as this object. Leaving the block ends it, and the English
        // text checked afterwards shows that the rows follow the change back as well.
        Translation chinese(QStringLiteral("zh"));
        QCOMPARE(rowText(full), QStringLiteral("共享全屏"));
        QCOMPARE(rowText(extended), QStringLiteral("启用扩展屏幕"));
        QVERIFY(full->isChecked() && showsSourceMark(full) && !showsSourceMark(extended));
    }
    QCOMPARE(rowText(full), QStringLiteral("Share full screen"));
}

// Runs a row on its own, without the popup. A chosen row swaps its icon and darkens its background
// while the pointer is over it and restores both when the pointer leaves; a row that is not chosen
// shows no icon even then.
void TestMirrorSourceVolume::sourceRowShadesUnderPointer()
{
    MirrorSourceChooseWidget row(nullptr);
    row.setType(2);
    row.setChecked(true);
    // A plain QEvent carries the type but no position, which suffices as long as the row goes by
    // the type. sendEvent does not take ownership, so the same object is sent again further down.
    QEvent enter(QEvent::HoverEnter);
    // sendEvent returns what the receiver's event handling returned, so this also checks that the
    // row reports the event as handled.
    QVERIFY(QApplication::sendEvent(&row, &enter));
    QVERIFY(iconStyle(&row).contains(QLatin1String("icon_mirror_source_selected.png")));
    QCOMPARE(mainStyle(&row), QStringLiteral("QWidget#widget_main{background-color: rgba(0, 0, 0, 0.08);}"));
    QEvent leave(QEvent::HoverLeave);
    QVERIFY(QApplication::sendEvent(&row, &leave));
    QVERIFY(showsSourceMark(&row));
    QCOMPARE(mainStyle(&row), QStringLiteral("QWidget#widget_main{background-color: rgb(255, 255, 255);}"));

    row.setChecked(false);
    QApplication::sendEvent(&row, &enter);
    QCOMPARE(iconStyle(&row), QStringLiteral("background-color: transparent;"));
}

// The range is 0 to 100. A vertical slider counts from the bottom: 99 pixels down of 100 leaves 1,
// and 75 leaves 25. A horizontal one counts from the left: 199 of 200 is 99.5, cut to 99, so the
// last pixel does not reach the maximum.
void TestMirrorSourceVolume::sliderClickJumpsToPoint_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("value");
    const QSize tall(20, 100);
    const QSize wide(200, 20);
    QTest::newRow("top is the maximum") << Qt::Vertical << tall << Qt::LeftButton << 0 << 100;
    QTest::newRow("middle") << Qt::Vertical << tall << Qt::LeftButton << 50 << 50;
    QTest::newRow("last row") << Qt::Vertical << tall << Qt::LeftButton << 99 << 1;
    QTest::newRow("three quarters down") << Qt::Vertical << tall << Qt::LeftButton << 75 << 25;
    QTest::newRow("horizontal start") << Qt::Horizontal << wide << Qt::LeftButton << 0 << 0;
    QTest::newRow("horizontal truncates") << Qt::Horizontal << wide << Qt::LeftButton << 199 << 99;
    // 30 is the value the slider starts with, so this row expects nothing to change.
    QTest::newRow("right button does not jump") << Qt::Vertical << tall << Qt::RightButton << 0 << 30;
    // A slider laid out to nothing still answers a press with an end of its range.
    QTest::newRow("zero height") << Qt::Vertical << QSize(20, 0) << Qt::LeftButton << 0 << 100;
    // With no length to divide by, the expected answer is the end that position 0 stands for: 0
    // for a horizontal slider, 100 for a vertical one.
    QTest::newRow("zero width") << Qt::Horizontal << QSize(0, 20) << Qt::LeftButton << 0 << 0;
    QTest::newRow("zero size, vertical") << Qt::Vertical << QSize(0, 0) << Qt::LeftButton << 0 << 100;
}

void TestMirrorSourceVolume::sliderClickJumpsToPoint()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, at);
    QFETCH(int, value);
    VoiceSlider slider(nullptr);
    slider.setOrientation(orientation);
    slider.setRange(0, 100);
    slider.setValue(30);
    slider.setFixedSize(size);
    // The other coordinate is the middle of the slider. That also keeps the point from being (0,
    // 0) when at is 0, as QTest takes a null point to mean the widget's centre: on the tall
    // slider, at 0 gives (10, 0).
    const QPoint point = orientation == Qt::Vertical ? QPoint(size.width() / 2, at) : QPoint(at, size.height() / 2);
    // The jump is the first change; the base press handling that follows may nudge the value
    // when the pointer is not on the handle's drawn area at the very ends.
    QSignalSpy changed(&slider, &QSlider::valueChanged);
    QTest::mousePress(&slider, button, {}, point);
    QTest::mouseRelease(&slider, button, {}, point);
    if (button == Qt::LeftButton) {
        // No signal is acceptable only if the target equals the starting 30, because a slider does
        // not report a value it already has.
        QVERIFY(!changed.isEmpty() || value == 30);
        QCOMPARE(changed.isEmpty() ? 30 : changed.first().at(0).toInt(), value);
    } else {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(slider.value(), 30);
    }
}

// Despite its name, sliderMoved is expected for a change of value from code or from a key, not
// just for a drag. Label and signal are checked together after each change.
void TestMirrorSourceVolume::volumeLabelAndSignalFollowValue()
{
    mirror_voice_widget popup(nullptr);
    QVERIFY(popup.windowFlags().testFlag(Qt::Popup));
    auto *label = child<QLabel>(&popup, "labelVol");
    auto *slider = child<VoiceSlider>(&popup, "slider_voice");
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 100);
    QSignalSpy moved(&popup, &mirror_voice_widget::sliderMoved);

    popup.setSliderPosition(64);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 64);
    QCOMPARE(label->text(), QStringLiteral("64%"));

    // The same position again: no change, no signal, the label still shows the value.
    label->clear();
    popup.setSliderPosition(64);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(label->text(), QStringLiteral("64%"));

    // Keys and clicks on the slider are reported the same way.
    slider->setFocus();
    // Up moves the slider by one single step, from 64 to 65.
    QTest::keyClick(slider, Qt::Key_Up);
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(1).at(0).toInt(), 65);
    QCOMPARE(label->text(), QStringLiteral("65%"));
}

QTEST_MAIN(TestMirrorSourceVolume)
#include "test_mirror_source_volume.moc"
