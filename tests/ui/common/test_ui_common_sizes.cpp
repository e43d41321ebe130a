#include "CustomLineEdit.h"
#include "DialogShadow.h"
#include "Scale.h"
#include "ScreenRows.h"

#include <QTest>

// Run once per Xvfb screen size.
class TestUiCommonSizes : public QObject {
    Q_OBJECT
private slots:
    void sizesFollowTheScreen();
};

void TestUiCommonSizes::sizesFollowTheScreen()
{
    struct Expected {
        QSize screen;
        double factor;
        QSize lineEdit;
        int longSide;
    };
    const QList<Expected> table = {
        { { 1920, 1080 }, 1.0, { 352, 40 }, 1920 },
        { { 2560, 1440 }, 2560 / 1920.0, { 469, 53 }, 2560 },
        { { 3840, 2160 }, 2.0, { 704, 80 }, 3840 },
        // Portrait: narrower than the design, so the factor stays at 1; the long side is the height.
        { { 1080, 1920 }, 1.0, { 352, 40 }, 1920 },
    };
    const Expected *row = corvane::test::rowForThisScreen(table);
    QVERIFY2(row, corvane::test::noRowForThisScreen());

    QCOMPARE(Scale::factor(), row->factor);
    CustomLineEdit field(nullptr);
    QCOMPARE(field.size(), row->lineEdit);
    field.resize(10, 10);
    field.rezieWindow(0);
    QCOMPARE(field.size(), row->lineEdit);
    QCOMPARE(primaryScreenLongSide(), row->longSide);
}

QTEST_MAIN(TestUiCommonSizes)
#include "test_ui_common_sizes.moc"
