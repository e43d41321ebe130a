/*
 * Tests the notices that close themselves: when they disappear, what they say in English and
 * Chinese, and how large they are. The timing test runs four notices on one schedule, and an event
 * filter notes each hide against the same clock the test reads, so slow polling does not distort
 * the measured time. The other tests read texts, sizes and window flags straight from the widgets
 * after triggering the language or desktop change themselves.
 */
#include "MirrorDisableToastWidget.h"
#include "MirrorFileDisableToastWidget.h"
#include "Scale.h"
#include "ScreenShotToastWidget.h"

#include <QDesktopWidget>

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

namespace {

// Remembers when each watched widget was last hidden, on one clock.
class HideClock : public QObject {
public:
    // Keeps only a reference, so the clock must outlive this object. It may still be started
    // later, as the test does.
    explicit HideClock(const QElapsedTimer &clock)
        : m_clock(clock)
    {
    }
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    // Gives -1 for a widget with no hide event yet. A later hide overwrites an earlier one, so
    // after a hide by hand and a timed one, the timed one counts.
    qint64 hiddenAt(QObject *widget) const { return m_hiddenAt.value(widget, -1); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_hiddenAt.insert(watched, m_clock.elapsed());
        // False passes the event on to the widget, so being watched does not change how it hides.
        return false;
    }

private:
    const QElapsedTimer &m_clock;
    QHash<QObject *, qint64> m_hiddenAt;
};

// Runs the event loop until the clock reads atMs.
void runUntil(const QElapsedTimer &clock, qint64 atMs)
{
    // Rereads the clock between slices of at most 20 ms: at 1990 ms with a target of 2000 the next
    // slice is 10 ms. A target already past returns at once.
    while (clock.elapsed() < atMs)
        QTest::qWait(static_cast<int>(qMin<qint64>(20, atMs - clock.elapsed())));
}

QLabel *infoLabel(QWidget *notice)
{
    return notice->findChild<QLabel *>(QStringLiteral("label_info"));
}

} // namespace

class TestAutoHideNotices : public QObject {
    Q_OBJECT
private slots:
    void hidesAfterTheLastShowing_data();
    void hidesAfterTheLastShowing();
    void screenshotTextsFollowKindAndLanguage();
    void sizeAndFontFollowTheDesktopInPlace();
    void disableNoticesAreToolWindows();
};

// Every notice hides itself 3000 ms after it was last shown; hiding it by hand drops the
// pending time. The schedule runs on all notices at once.
void TestAutoHideNotices::hidesAfterTheLastShowing_data()
{
    QTest::addColumn<int>("hideAtMs"); // -1: never hidden by hand
    QTest::addColumn<int>("showAgainAtMs");
    // The first showing alone would end near 3000 ms. If the second did not restart the timer, the
    // notices would stay only about 1000 ms after it and miss the lower bound.
    QTest::newRow("shown again at 2000 ms") << -1 << 2000;
    // A timer left pending from the first showing would fire near 3000 ms, only 1500 ms after the
    // second one.
    QTest::newRow("hidden at 1000 ms, shown at 1500 ms") << 1000 << 1500;
}

void TestAutoHideNotices::hidesAfterTheLastShowing()
{
    QFETCH(int, hideAtMs);
    QFETCH(int, showAgainAtMs);

    QWidget previewWindow;
    previewWindow.resize(800, 600);
    previewWindow.show();
    // The window owns these two, while the other two are locals without a parent. The window is
    // shown first because a child is visible only when its parent is.
    auto *saved = new ScreenShotToastWidget(&previewWindow, ScreenShotToastWidget::FileSaved);
    auto *failed = new ScreenShotToastWidget(&previewWindow, ScreenShotToastWidget::Failed);
    MirrorDisableToastWidget mirror(nullptr);
    MirrorFileDisableToastWidget share(nullptr);
    const QList<AutoHideNotice *> notices = { saved, failed, &mirror, &share };
    const auto showAll = [&] {
        saved->showFileSaved(QStringLiteral("a.png"));
        failed->showToast();
        mirror.showToast();
        share.showToast();
    };

    QElapsedTimer clock;
    HideClock hides(clock);
    for (auto *notice : notices)
        hides.watch(notice);
    clock.start();
    showAll();
    if (hideAtMs >= 0) {
        runUntil(clock, hideAtMs);
        for (auto *notice : notices)
            notice->hideToast();
    }
    runUntil(clock, showAgainAtMs);
    // Read before the notices are shown, so the time spent showing them adds to the measured span
    // and never shortens it.
    const qint64 shownAgainAt = clock.elapsed();
    for (auto *notice : notices) {
        // Without a hide by hand the notices must still be up, but that is checked only below 2850
        // ms, since after that the first showing may rightly have run out.
        if (hideAtMs >= 0)
            QVERIFY(!notice->isVisible());
        else if (shownAgainAt < 2850)
            QVERIFY(notice->isVisible());
    }
    showAll();

    for (auto *notice : notices) {
        // The wait is longer than the upper bound below, so a hide after 6000 ms fails with its
        // measured time instead of as a plain timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 7000);
        // The timer may fire up to 5 % early; a loaded machine makes it late, never early.
        const qint64 visibleMs = hides.hiddenAt(notice) - shownAgainAt;
        // 2850 is 3000 less 5 %; the upper bound leaves 2500 ms for a slow machine.
        QVERIFY2(visibleMs >= 2850 && visibleMs <= 5500, qPrintable(QString::number(visibleMs)));
    }
}

void TestAutoHideNotices::screenshotTextsFollowKindAndLanguage()
{
    QWidget previewWindow;
    ScreenShotToastWidget saved(&previewWindow, ScreenShotToastWidget::FileSaved);
    ScreenShotToastWidget failed(&previewWindow, ScreenShotToastWidget::Failed);
    ScreenShotToastWidget neverSaved(&previewWindow, ScreenShotToastWidget::FileSaved);
    // Until a file name is given, the English text carries a sample name.
    QCOMPARE(saved.text(), QStringLiteral("Screenshot \"2022-10-25-08-12-23.png\" successfully saved to desktop"));
    QCOMPARE(failed.text(), QStringLiteral("Screenshot failed"));

    saved.showFileSaved(QStringLiteral("a.png"));
    // The parent is never shown here, so isVisible() would be false; isVisibleTo() asks only
    // whether the notice would appear with it.
    QVERIFY(saved.isVisibleTo(&previewWindow));
    QCOMPARE(saved.text(), QStringLiteral("Screenshot \"a.png\" successfully saved to desktop"));

    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/res/res/zh.qm")));
    QCoreApplication::installTranslator(&chinese);
    // Runs even when a failed comparison leaves the function early, so the translator cannot leak
    // into the next test.
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&chinese); });
    QCoreApplication::processEvents(); // the language change reaches the widgets posted
    QCOMPARE(saved.text(), QStringLiteral("截图“a.png”已成功保存到桌面"));
    QCOMPARE(failed.text(), QStringLiteral("截图失败"));
    // Before any file was saved the text names none.
    QCOMPARE(neverSaved.text(), QStringLiteral("截图“”已成功保存到桌面"));
}

void TestAutoHideNotices::sizeAndFontFollowTheDesktopInPlace()
{
    // The offscreen screen is narrower than 1920: the design sizes themselves.
    QWidget previewWindow;
    ScreenShotToastWidget saved(&previewWindow, ScreenShotToastWidget::FileSaved);
    ScreenShotToastWidget failed(&previewWindow, ScreenShotToastWidget::Failed);
    // A kind other than the two named ones starts at the saved notice's size, but with a text of
    // its own that has curly quotes.
    ScreenShotToastWidget other(&previewWindow, 3);
    QCOMPARE(saved.size(), QSize(493, 36));
    QCOMPARE(failed.size(), QSize(157, 36));
    QCOMPARE(other.size(), QSize(493, 36));
    QCOMPARE(other.text(), QStringLiteral("Screenshot “2022-10-25-08-12-23.png” successfully saved to desktop"));
    QCOMPARE(infoLabel(&saved)->font().pixelSize(), 14);
    QCOMPARE(infoLabel(&saved)->font().weight(), int(QFont::Normal));
    QVERIFY(saved.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!saved.isWindow());

    saved.move(40, 50);
    other.resize(10, 10);
    // Shrunk first, so that the expected size can only come from the reaction to the signal.
    saved.resize(10, 10);
    saved.showToast();
    emit Scale::desktop()->resized(1); // any screen: sizes come from screen 0
    QCOMPARE(saved.size(), QSize(493, 36));
    QCOMPARE(saved.pos(), QPoint(40, 50));
    QCOMPARE(other.size(), QSize(10, 10)); // an unknown kind keeps its size
    QVERIFY(saved.isVisibleTo(&previewWindow));
}

void TestAutoHideNotices::disableNoticesAreToolWindows()
{
    MirrorDisableToastWidget mirror(nullptr);
    MirrorFileDisableToastWidget share(nullptr);
    QCOMPARE(infoLabel(&mirror)->text(), QStringLiteral("Mirror disable"));
    QCOMPARE(infoLabel(&share)->text(), QStringLiteral("Share items disable"));
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget *notice : { static_cast<QWidget *>(&mirror), static_cast<QWidget *>(&share) }) {
        QVERIFY(notice->isWindow());
        // The mask limits the comparison to these bits, so other window flags may be set.
        QCOMPARE(notice->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
        QVERIFY(notice->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!notice->isVisible());
    }
    QCOMPARE(mirror.size(), QSize(166, 40));
    QCOMPARE(share.size(), QSize(266, 40));

    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/res/res/zh.qm")));
    QCoreApplication::installTranslator(&chinese);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&chinese); });
    QCoreApplication::processEvents();
    QCOMPARE(infoLabel(&mirror)->text(), QStringLiteral("投屏功能已关闭"));
    QCOMPARE(infoLabel(&share)->text(), QStringLiteral("文件分享功能已关闭"));
}

QTEST_MAIN(TestAutoHideNotices)
#include "test_auto_hide_notices.moc"
