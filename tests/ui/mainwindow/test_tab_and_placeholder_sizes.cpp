/*
 * Checks that both widgets take the pixel size and font expected for the current screen, first as
 * constructed and then after a call to rezieWindow. One run covers one row of the table.
 */
#include "PlaceHolderTextWidget.h"
#include "ScreenRows.h"
#include "TabChooseWidget.h"

#include <QLabel>
#include <QTest>

// Run once per Xvfb screen size.
class TestTabAndPlaceholderSizes : public QObject {
    Q_OBJECT
private slots:
    void sizesFollowTheScreen();
};

void TestTabAndPlaceholderSizes::sizesFollowTheScreen()
{
    struct Expected {
        int screen; // width
        QSize tab;
        QSize placeholder;
        int fontPixels;
    };
    // Values scale with screen width from the 1920 row and drop the fraction: at 2560 the factor
    // is 4/3, so a 160 wide tab becomes 213 and a 16 pixel font becomes 21.
    const QList<Expected> table = {
        { 1920, { 160, 48 }, { 352, 40 }, 16 },
        { 2560, { 213, 64 }, { 469, 53 }, 21 },
        { 3840, { 320, 96 }, { 704, 80 }, 32 },
    };
    const Expected *row = corvane::test::rowForThisScreen(table);
    // A null row means the table has no entry for this screen, and the test stops before using it.
    QVERIFY2(row, corvane::test::noRowForThisScreen());

    TabChooseWidget tab(nullptr);
    PlaceHolderTextWidget placeholder(nullptr);
    const auto fontOf = [](QWidget *widget) {
        return widget->findChild<QLabel *>(QStringLiteral("label_text"))->font();
    };
    // Round 0 checks the sizes set by construction; round 1 checks those restored by rezieWindow
    // after the resize to 10 by 10.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(tab.size(), row->tab);
        QCOMPARE(placeholder.size(), row->placeholder);
        QCOMPARE(fontOf(&tab).pixelSize(), row->fontPixels);
        QCOMPARE(fontOf(&placeholder).pixelSize(), row->fontPixels);
        QCOMPARE(fontOf(&tab).weight(), int(QFont::Normal));
        // A desktop change measures the screen again.
        tab.resize(10, 10);
        placeholder.resize(10, 10);
        tab.rezieWindow(0);
        placeholder.rezieWindow(0);
    }
}

QTEST_MAIN(TestTabAndPlaceholderSizes)
#include "test_tab_and_placeholder_sizes.moc"
