#include "ScreenShotToastWidget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

// Run once per Xvfb screen size: every notice follows the primary screen's width.
class TestNoticesSizes : public QObject {
    Q_OBJECT
private slots:
    void sizesFollowTheScreen();
};

void TestNoticesSizes::sizesFollowTheScreen()
{
    struct Expected {
        int screenWidth;
        QSize screenshotSaved;
        QSize screenshotFailed;
        int textPixels;
    };
    const QList<Expected> table = {
        { 1920, { 493, 36 }, { 157, 36 }, 14 },
        { 2560, { 657, 48 }, { 209, 48 }, 18 },
        { 3840, { 986, 72 }, { 314, 72 }, 28 },
    };
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    const auto row = std::find_if(table.begin(), table.end(), [&](const Expected &e) { return e.screenWidth == width; });
    if (row == table.end())
        QSKIP("no expectations for this screen size");

    QWidget previewWindow;
    ScreenShotToastWidget saved(&previewWindow, ScreenShotToastWidget::FileSaved);
    ScreenShotToastWidget failed(&previewWindow, ScreenShotToastWidget::Failed);
    QCOMPARE(saved.size(), row->screenshotSaved);
    QCOMPARE(failed.size(), row->screenshotFailed);
    QCOMPARE(saved.findChild<QLabel *>(QStringLiteral("label_info"))->font().pixelSize(), row->textPixels);
}

QTEST_MAIN(TestNoticesSizes)
#include "test_notices_sizes.moc"
