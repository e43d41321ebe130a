// The window's size, fixed sizes and fonts follow the primary screen's width: run once per
// Xvfb screen size.
#include "CorvaneMainWindow.h"
#include "LoadingRotateWidget.h"
#include "ScreenRows.h"
#include "TestEnv.h"
#include "ui_CorvaneMainWindow.h"

#include <QTest>

class TestMainWindowSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void sizesFollowTheScreen();
};

// Checks one screen's row twice: first as the constructor left the window, then after a repeated
// measurement.
void TestMainWindowSizes::sizesFollowTheScreen()
{
    struct Expected {
        int screen; // width
        QSize window;
        QSize spinner;
        QSize sourceIcon;
        int sourceTextHeight;
        int title; // 16 px at scale 1
        int heading; // 24 px
        int separator; // 14 px
        int error; // 12 px
    };
    // Widget and font sizes scale with the width and are cut down to whole pixels: at 2560 the
    // factor is 4/3, so 40 gives 53, 20 gives 26 and 14 gives 18. The window follows its own
    // steps: 1000 becomes 1266, not 1333.
    const QList<Expected> table = {
        { 1920, { 1000, 800 }, { 40, 40 }, { 8, 12 }, 20, 16, 24, 14, 12 },
        { 2560, { 1266, 1000 }, { 53, 53 }, { 10, 16 }, 26, 21, 32, 18, 16 },
        { 3840, { 1800, 1400 }, { 80, 80 }, { 16, 24 }, 40, 32, 48, 28, 24 },
    };
    const Expected *row = corvane::test::rowForThisScreen(table);
    // A null row ends the test here, before the loop dereferences it.
    QVERIFY2(row, corvane::test::noRowForThisScreen());

    CorvaneMainWindow window;
    Ui::CorvaneMainWindow *ui = window.form();
    // The second round must give the same numbers, so measuring again may not scale values that
    // are already scaled.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(window.size(), row->window);
        // Minimum and maximum both equal to the size mean that the user cannot resize the window.
        QCOMPARE(window.minimumSize(), row->window);
        QCOMPARE(window.maximumSize(), row->window);
        QCOMPARE(ui->widget_btn_device_connecting->size(), row->spinner);
        QCOMPARE(ui->btn_mirror_source_full_screen_icon->size(), row->sourceIcon);
        QCOMPARE(ui->btn_mirror_source_extend_screen_icon->size(), row->sourceIcon);
        QCOMPARE(ui->btn_mirror_source_full_screen_text->height(), row->sourceTextHeight);
        QCOMPARE(ui->label_title->font().pixelSize(), row->title);
        QCOMPARE(ui->label_title->font().weight(), int(QFont::Bold));
        QCOMPARE(ui->label_device_input_title->font().pixelSize(), row->heading);
        QCOMPARE(ui->label_device_input_line->font().pixelSize(), row->separator);
        QCOMPARE(ui->label_device_connect_error->font().pixelSize(), row->error);
        QCOMPARE(ui->btn_mirror->font().weight(), int(QFont::Normal));
        QCOMPARE(ui->lineEdit_input->font().weight(), int(QFont::Bold));
        // A desktop change measures the screen again.
        ui->label_title->setFont(QFont());
        // The title has just been given a default font, so the next round passes only if this call
        // sets both its pixel size and its bold weight again.
        window.rezieWindow(0);
    }
}

QTEST_MAIN(TestMainWindowSizes)
#include "test_mainwindow_sizes.moc"
