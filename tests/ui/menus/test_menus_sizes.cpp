/*
 * Checks that the device list's rows and the device-name dialog take their sizes and fonts from
 * the width of the screen the test runs on. Two tables hold the expected pixels for three widths;
 * a test picks the row for the current screen, stops if there is none, then builds the widgets and
 * compares them. Values are the scale 1 sizes times width / 1920, truncated. The tests depend on
 * no order, and only the dialog is shown, since its inner heights exist only after layout.
 */
#include "CorvaneDeviceListView.h"
#include "DeviceHistoryItemWidget.h"
#include "DeviceNameMenuDialog.h"
#include "DeviceNormalItemWidget.h"
#include "DeviceTitleItemWidget.h"
#include "LoadingRotateWidget.h"
#include "ScreenRows.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The named widget must exist below parent, at any depth, because the result of the search is used
// directly.
int pixels(QWidget *parent, const char *name)
{
    return parent->findChild<QWidget *>(QString::fromLatin1(name))->font().pixelSize();
}

// The list's rows: a device row 455 x 53 at scale 1 with a 40-pixel spinner and 14-pixel
// labels, the title row as large with an 18-pixel spinner and a 16-pixel title.
struct RowSizes {
    int screen; // width
    QSize row;
    int deviceSpinner;
    int deviceLabel;
    int titleSpinner;
    int titleLabel;
};

// At 2560 the factor is 1.333: 455 gives 606.67, cut to 606, 53 gives 70.67, cut to 70, and the
// 40-pixel spinner becomes 53. Rounding up would make the row 607 x 71 and fail.
const QList<RowSizes> kRowSizes = {
    { 1920, { 455, 53 }, 40, 14, 18, 16 },
    { 2560, { 606, 70 }, 53, 18, 24, 21 },
    { 3840, { 910, 106 }, 80, 28, 36, 32 },
};

// The device-name dialog: its 302 x 176 card at scale 1 and the 8-pixel shadow margins.
struct DialogSizes {
    int screen; // width
    QSize dialog;
    int cardHeight;
    int buttonHeight; // from the layout's stretch factors, within a pixel or two
    int text; // title, buttons and field
    int error;
};

// The card is scaled and truncated first, then 8 unscaled pixels are added on each side: at 2560,
// 302 x 176 becomes 402 x 234 and the dialog 418 x 250. The card height in the table is therefore
// the dialog height less 16.
const QList<DialogSizes> kDialogSizes = {
    { 1920, { 318, 192 }, 176, 43, 14, 12 },
    { 2560, { 418, 250 }, 234, 57, 18, 16 },
    { 3840, { 620, 368 }, 352, 86, 28, 24 },
};

} // namespace

class TestMenusSizes : public QObject {
    Q_OBJECT
private slots:
    void deviceRowsFollowTheScreen();
    void titleRowFollowsTheScreen();
    void listRowsAreAsTallAsTheirWidgets();
    void deviceNameDialogFollowsTheScreen();
};

// The normal and the history row are built from one device and must agree in size, spinner and
// labels, so that a device looks the same in either form.
void TestMenusSizes::deviceRowsFollowTheScreen()
{
    const RowSizes *expected = corvane::test::rowForThisScreen(kRowSizes);
    QVERIFY2(expected, corvane::test::noRowForThisScreen());
    const receiver_device device { "Hall", "10.0.0.1", "AA", "SN" };
    DeviceNormalItemWidget normal(nullptr, device);
    DeviceHistoryItemWidget history(nullptr, device);
    // The casts give both pointers one type, which the braced list needs to be deduced.
    for (QWidget *row : { static_cast<QWidget *>(&normal), static_cast<QWidget *>(&history) }) {
        QCOMPARE(row->size(), expected->row);
        const int spinner = expected->deviceSpinner;
        QCOMPARE(row->findChild<LoadingRotateWidget *>()->size(), QSize(spinner, spinner));
        QCOMPARE(pixels(row, "label_device_name"), expected->deviceLabel);
        QCOMPARE(pixels(row, "label_device_ip"), expected->deviceLabel);
        // 50 is the normal weight on the 0 to 99 scale that Qt 5 fonts use; 75, checked for the
        // dialog's title, is bold.
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_device_name"))->font().weight(), 50);
    }
}

void TestMenusSizes::titleRowFollowsTheScreen()
{
    const RowSizes *expected = corvane::test::rowForThisScreen(kRowSizes);
    QVERIFY2(expected, corvane::test::noRowForThisScreen());
    DeviceTitleItemWidget title(nullptr, DeviceTitleItemWidget::AvailableTitle);
    QCOMPARE(title.size(), expected->row);
    QCOMPARE(title.findChild<LoadingRotateWidget *>()->size(), QSize(expected->titleSpinner, expected->titleSpinner));
    QCOMPARE(pixels(&title, "label_title"), expected->titleLabel);
}

// The list reserves space for a row from its item's size hint, not from the widget shown in it. A
// hint that did not follow the screen would clip the widget or leave a gap, even with the widget
// itself sized correctly.
void TestMenusSizes::listRowsAreAsTallAsTheirWidgets()
{
    const RowSizes *expected = corvane::test::rowForThisScreen(kRowSizes);
    QVERIFY2(expected, corvane::test::noRowForThisScreen());
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices({ { "Hall", "10.0.0.1", "AA", "SN" } });
    // One device makes two items, the second being a title row. As title and device rows are
    // equally large, the loop can compare both with the same size.
    QCOMPARE(list.count(), 2);
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(list.item(i)->sizeHint(), expected->row);
}

void TestMenusSizes::deviceNameDialogFollowsTheScreen()
{
    const DialogSizes *expected = corvane::test::rowForThisScreen(kDialogSizes);
    QVERIFY2(expected, corvane::test::noRowForThisScreen());
    DeviceNameMenuDialog dialog(nullptr);
    QCOMPARE(dialog.size(), expected->dialog);
    QCOMPARE(pixels(&dialog, "label_title"), expected->text);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_title"))->font().weight(), 75);
    QCOMPARE(pixels(&dialog, "btn_op_save"), expected->text);
    QCOMPARE(pixels(&dialog, "btn_op_cancel"), expected->text);
    QCOMPARE(pixels(&dialog, "lineEdit_name"), expected->text);
    QCOMPARE(pixels(&dialog, "label_error"), expected->error);

    // Laid out, the card keeps its proportions: title, body, line and buttons.
    dialog.show();
    // The heights below come from the layout, which has run once the window is exposed; read
    // earlier they could still be defaults.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("widget_main"))->height(), expected->cardHeight);
    const int buttonHeight = dialog.findChild<QPushButton *>(QStringLiteral("btn_op_save"))->height();
    // Stretch factors share out whole pixels, so the button may be up to 2 pixels off: at 2560, 55
    // to 59 passes.
    QVERIFY2(qAbs(buttonHeight - expected->buttonHeight) <= 2, qPrintable(QString::number(buttonHeight)));
}

QTEST_MAIN(TestMenusSizes)
#include "test_menus_sizes.moc"
