/*
 * Checks the pixel sizes of the toasts and the self-hiding notices against literal values, one
 * table row per screen width. Before each test function the row for the current screen is picked
 * and stored in a member that both tests read, and a width without a row fails there. One run
 * therefore covers a single row.
 */
#include "AllToasts.h"
#include "LoadingRotateWidget.h"
#include "MirrorDisableToastWidget.h"
#include "MirrorFileDisableToastWidget.h"
#include "ScreenRows.h"
#include "ScreenShotToastWidget.h"
#include "ToastDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

struct Expected {
    int screen; // width
    QSize toast; // the 302 x 172 card with its margins
    QSize connectFailed;
    // Side of the square spinner, checked only in toasts that contain one.
    int spinner;
    QSize mirrorDisable;
    QSize shareDisable;
    QSize screenshotSaved;
    QSize screenshotFailed;
    int textPixels;
    int pinTitlePixels;
};

const QList<Expected> &table()
{
    // Scaled sizes are cut to whole pixels: at 2560 the factor is 4/3, so a text of 14 becomes 18
    // (18.67) and a notice 166 wide becomes 221. Toasts add a fixed 16 after scaling: 302 x 4/3
    // gives 402, plus 16 is 418.
    static const QList<Expected> rows = {
        { 1920, { 318, 188 }, { 376, 352 }, 24, { 166, 40 }, { 266, 40 }, { 493, 36 }, { 157, 36 }, 14, 13 },
        { 2560, { 418, 245 }, { 496, 464 }, 32, { 221, 53 }, { 354, 53 }, { 657, 48 }, { 209, 48 }, 18, 17 },
        { 3840, { 620, 360 }, { 736, 688 }, 48, { 332, 80 }, { 532, 80 }, { 986, 72 }, { 314, 72 }, 28, 26 },
    };
    return rows;
}

// Qt reports -1 for a font set in points, so a match also shows that the size was set in pixels.
int labelPixels(QWidget *widget, const char *name)
{
    return widget->findChild<QWidget *>(QLatin1String(name))->font().pixelSize();
}

} // namespace

// Run once per Xvfb screen size: every notice follows the primary screen's width.
class TestNoticesSizes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void toastsFollowTheScreen();
    void autoHidingNoticesFollowTheScreen();

private:
    const Expected *m_expected = nullptr;
};

void TestNoticesSizes::init()
{
    // The table is static, so a pointer to one of its rows stays valid after this call. Qt Test
    // runs init before each test function and skips the function's body when a check here fails.
    m_expected = corvane::test::rowForThisScreen(table());
    QVERIFY2(m_expected, corvane::test::noRowForThisScreen());
}

void TestNoticesSizes::toastsFollowTheScreen()
{
    for (const QString &name : allToastNames()) {
        std::unique_ptr<ToastDialog> toast(makeToast(name));
        const bool connectFailed = name == QLatin1String("ConnectFailedToastDialog");
        const bool pin = name == QLatin1String("PassWordToastDialog");
        const QSize size = connectFailed ? m_expected->connectFailed : m_expected->toast;
        QCOMPARE(toast->size(), size);
        QCOMPARE(labelPixels(toast.get(), "label_title"), pin ? m_expected->pinTitlePixels : m_expected->textPixels);
        for (auto *button : toast->findChildren<QPushButton *>())
            if (button->objectName() != QLatin1String("btn_close"))
                QCOMPARE(button->font().pixelSize(), m_expected->textPixels);

        // A desktop resize puts back the size; the position stays.
        toast->move(30, 40);
        // The wrong size makes sure that the next call, not the constructor, produces the size
        // compared below.
        toast->resize(100, 100);
        toast->rezieWindow(1);
        QCOMPARE(toast->size(), size);
        QCOMPARE(toast->pos(), QPoint(30, 40));

        toast->showToast();
        // Layouts are applied when a widget is shown, so the sizes of the inner widgets are read
        // only after this point.
        QVERIFY(QTest::qWaitForWindowExposed(toast.get()));
        // The card fills the toast but for the shadow's unscaled margin.
        QCOMPARE(toast->findChild<QWidget *>(QStringLiteral("widget_main"))->size(), size - QSize(16, 16));
        if (auto *spinner = toast->findChild<LoadingRotateWidget *>()) {
            QCOMPARE(spinner->size(), QSize(m_expected->spinner, m_expected->spinner));
            QCOMPARE(spinner->loadingType(), 4);
        }
    }
}

void TestNoticesSizes::autoHidingNoticesFollowTheScreen()
{
    MirrorDisableToastWidget mirror(nullptr);
    MirrorFileDisableToastWidget share(nullptr);
    QWidget previewWindow;
    ScreenShotToastWidget saved(&previewWindow, ScreenShotToastWidget::FileSaved);
    ScreenShotToastWidget failed(&previewWindow, ScreenShotToastWidget::Failed);
    QCOMPARE(mirror.size(), m_expected->mirrorDisable);
    QCOMPARE(share.size(), m_expected->shareDisable);
    QCOMPARE(saved.size(), m_expected->screenshotSaved);
    QCOMPARE(failed.size(), m_expected->screenshotFailed);
    // The two windows and the two child notices share one label name and one text size, so a
    // single loop covers them.
    for (QWidget *notice : { static_cast<QWidget *>(&mirror), static_cast<QWidget *>(&share),
                             static_cast<QWidget *>(&saved), static_cast<QWidget *>(&failed) })
        QCOMPARE(labelPixels(notice, "label_info"), m_expected->textPixels);
}

QTEST_MAIN(TestNoticesSizes)
#include "test_notices_sizes.moc"
