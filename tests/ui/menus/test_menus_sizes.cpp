#include "CorvaneDeviceListView.h"
#include "DeviceHistoryItemWidget.h"
#include "DeviceNameMenuDialog.h"
#include "DeviceNormalItemWidget.h"
#include "DeviceTitleItemWidget.h"
#include "LoadingRotateWidget.h"
#include "Scale.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Design length n on this screen: n times width / 1920, never below n, truncated.
int scaled(double n)
{
    const double s = qMax(1.0, QGuiApplication::primaryScreen()->geometry().width() / 1920.0);
    return int(n * s);
}

int pixels(QWidget *parent, const char *name)
{
    return parent->findChild<QWidget *>(QString::fromLatin1(name))->font().pixelSize();
}

} // namespace

class TestMenusSizes : public QObject {
    Q_OBJECT
private slots:
    void deviceRowsFollowTheScreen();
    void titleRowFollowsTheScreen();
    void listRowsAreAsTallAsTheirWidgets();
    void deviceNameDialogFollowsTheScreen();
};

void TestMenusSizes::deviceRowsFollowTheScreen()
{
    const receiver_device device { "Hall", "10.0.0.1", "AA", "SN" };
    DeviceNormalItemWidget normal(nullptr, device);
    DeviceHistoryItemWidget history(nullptr, device);
    for (QWidget *row : { static_cast<QWidget *>(&normal), static_cast<QWidget *>(&history) }) {
        QCOMPARE(row->size(), QSize(scaled(455), scaled(53)));
        QCOMPARE(row->findChild<LoadingRotateWidget *>()->size(), QSize(scaled(40), scaled(40)));
        QCOMPARE(pixels(row, "label_device_name"), scaled(14));
        QCOMPARE(pixels(row, "label_device_ip"), scaled(14));
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_device_name"))->font().weight(), 50);
    }
}

void TestMenusSizes::titleRowFollowsTheScreen()
{
    DeviceTitleItemWidget title(nullptr, DeviceTitleItemWidget::AvailableTitle);
    QCOMPARE(title.size(), QSize(scaled(455), scaled(53)));
    QCOMPARE(title.findChild<LoadingRotateWidget *>()->size(), QSize(scaled(18), scaled(18)));
    QCOMPARE(pixels(&title, "label_title"), scaled(16));
}

void TestMenusSizes::listRowsAreAsTallAsTheirWidgets()
{
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices({ { "Hall", "10.0.0.1", "AA", "SN" } });
    QCOMPARE(list.count(), 2);
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(list.item(i)->sizeHint(), QSize(scaled(455), scaled(53)));
}

void TestMenusSizes::deviceNameDialogFollowsTheScreen()
{
    DeviceNameMenuDialog dialog(nullptr);
    QCOMPARE(dialog.size(), QSize(scaled(302) + 16, scaled(176) + 16));
    QCOMPARE(pixels(&dialog, "label_title"), scaled(14));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_title"))->font().weight(), 75);
    QCOMPARE(pixels(&dialog, "btn_op_save"), scaled(14));
    QCOMPARE(pixels(&dialog, "btn_op_cancel"), scaled(14));
    QCOMPARE(pixels(&dialog, "lineEdit_name"), scaled(14));
    QCOMPARE(pixels(&dialog, "label_error"), scaled(12));

    // Laid out, the card keeps its proportions: title, body, line and buttons.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int cardHeight = dialog.findChild<QWidget *>(QStringLiteral("widget_main"))->height();
    QCOMPARE(cardHeight, scaled(176));
    QVERIFY(qAbs(dialog.findChild<QPushButton *>(QStringLiteral("btn_op_save"))->height() - scaled(43)) <= 2);
}

QTEST_MAIN(TestMenusSizes)
#include "test_menus_sizes.moc"
