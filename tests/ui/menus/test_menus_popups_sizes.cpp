// Sizes and fonts of the popups, rows and the About dialog on a screen of the launcher's
// width: design sizes times s = width / 1920 (never below 1), truncated.
#include "AboutMenuDialog.h"
#include "AudioUtils.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuWidget.h"
#include "MenusTestHelpers.h"
#include "MirrorSourceWidget.h"
#include "Scale.h"
#include "SettingsMenuWidget.h"
#include "TestEnv.h"
#include "fakes/FakePlaybackDevices.h"
#include "mirror_voice_widget.h"

#include <QApplication>
#include <QScreen>
#include <QSlider>
#include <QTest>

using namespace menus_test;

namespace {

int scaled(double n)
{
    return Scale::size(n);
}

QSize scaledPlusFrame(int width, int height)
{
    return QSize(scaled(width) + 16, scaled(height) + 16);
}

int pixelSize(const QWidget *parent, const char *label)
{
    return child<QWidget>(parent, label)->font().pixelSize();
}

} // namespace

class TestMenusPopupsSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsPopup();
    void languageAndInvitationPopups();
    void mirrorSourcePopup();
    void volumePopup();
    void aboutDialog();
};

void TestMenusPopupsSizes::initTestCase()
{
    corvane::test::initTestApplication();
    qInfo("screen %d wide, s = %f", QApplication::primaryScreen()->geometry().width(), Scale::factor());
}

void TestMenusPopupsSizes::settingsPopup()
{
    AudioUtils audio(std::make_shared<corvane::platform::FakePlaybackDevices>());
    SettingsMenuWidget popup(nullptr, &audio);
    QCOMPARE(popup.size(), scaledPlusFrame(198, 188));
    QCOMPARE(popup.scale(), float(Scale::factor()));
    for (const char *name : { "widget_about", "widget_virtual_audio" }) {
        auto *row = child<QWidget>(&popup, name);
        QCOMPARE(row->size(), QSize(scaled(190), scaled(36)));
        QCOMPARE(pixelSize(row, "label_text"), scaled(14));
    }
}

void TestMenusPopupsSizes::languageAndInvitationPopups()
{
    LanguageMenuWidget language(nullptr);
    QCOMPARE(language.size(), scaledPlusFrame(120, 152));
    auto *row = child<QWidget>(&language, "widget_french");
    QCOMPARE(row->size(), QSize(scaled(112), scaled(36)));
    QCOMPARE(pixelSize(row, "label_text"), scaled(14));
    QCOMPARE(child<QWidget>(row, "label_text")->font().weight(), int(QFont::Normal));

    InvitationMenuWidget invitation(nullptr);
    QCOMPARE(invitation.size(), scaledPlusFrame(132, 80));
    row = child<QWidget>(&invitation, "widget_notify_me");
    QCOMPARE(row->size(), QSize(scaled(124), scaled(36)));
    QCOMPARE(pixelSize(row, "label_text"), scaled(14));

    if (Scale::factor() == 2.0) {
        QCOMPARE(language.size(), QSize(256, 320));
        QCOMPARE(child<QWidget>(&language, "widget_french")->size(), QSize(224, 72));
        QCOMPARE(pixelSize(child<QWidget>(&language, "widget_french"), "label_text"), 28);
    }
}

void TestMenusPopupsSizes::mirrorSourcePopup()
{
    MirrorSourceWidget popup(nullptr);
    QCOMPARE(popup.size(), scaledPlusFrame(174, 56));
    auto *row = child<QWidget>(&popup, "widget_extend_screen");
    QCOMPARE(row->size(), QSize(scaled(166), scaled(24)));
    QCOMPARE(pixelSize(row, "label_text"), scaled(14));
    if (Scale::factor() == 1.0)
        QCOMPARE(popup.size(), QSize(190, 72));
    if (Scale::factor() == 2.0)
        QCOMPARE(popup.size(), QSize(364, 128));
}

void TestMenusPopupsSizes::volumePopup()
{
    mirror_voice_widget popup(nullptr);
    auto *slider = child<QSlider>(&popup, "slider_voice");
    const float s = float(Scale::factor());
    QCOMPARE(pixelSize(&popup, "labelVol"), int(12 * s));
    if (s == 1.0f) {
        QCOMPARE(popup.size(), QSize(48, 136));
        QVERIFY(slider->styleSheet().contains(QLatin1String("margin-top:8px")));
        QVERIFY(slider->styleSheet().contains(QLatin1String("height:12px")));
        return;
    }
    QCOMPARE(popup.size(), QSize(int(32 * s + 16), int(120 * s + 16)));
    const int handle = int(12 * s);
    const int margin = int((handle - 3) * 0.5 + 0.5);
    const QString sheet = slider->styleSheet();
    QVERIFY2(sheet.contains(QStringLiteral("QSlider{margin-top:%1px;margin-bottom:%1px;}").arg(margin)), qPrintable(sheet));
    QVERIFY(sheet.contains(QStringLiteral("height:%1px;width:%1px;border-radius:%2px;").arg(handle).arg(handle / 2)));
    QVERIFY(sheet.contains(QStringLiteral("margin:%1px;}").arg(-margin)));
    if (s == 2.0f) {
        QCOMPARE(popup.size(), QSize(80, 256));
        QVERIFY(sheet.contains(QLatin1String("margin-top:11px;margin-bottom:11px;")));
        QVERIFY(sheet.contains(QLatin1String("height:24px;width:24px;border-radius:12px;")));
        QVERIFY(sheet.contains(QLatin1String("margin:-11px;}")));
        QCOMPARE(pixelSize(&popup, "labelVol"), 24);
    }
}

void TestMenusPopupsSizes::aboutDialog()
{
    AboutMenuDialog dialog(nullptr);
    const float s = float(Scale::factor());
    QCOMPARE(dialog.size(), QSize(int(302 * s + 16), int(278 * s + 16)));
    QCOMPARE(child<QWidget>(&dialog, "widget_loading")->size(), QSize(int(18 * s), int(18 * s)));
    QCOMPARE(pixelSize(&dialog, "label_title"), int(14 * s));
    QCOMPARE(child<QWidget>(&dialog, "label_title")->font().weight(), int(QFont::Bold));
    QCOMPARE(pixelSize(&dialog, "label_name"), int(16 * s));
    QCOMPARE(pixelSize(&dialog, "btn_help"), int(14 * s));
    QCOMPARE(pixelSize(&dialog, "btn_retry"), int(16 * s));
    if (s == 2.0f) {
        QCOMPARE(dialog.size(), QSize(620, 572));
        QCOMPARE(pixelSize(&dialog, "label_title"), 28);
        QCOMPARE(pixelSize(&dialog, "label_name"), 32);
    }
}

QTEST_MAIN(TestMenusPopupsSizes)
#include "test_menus_popups_sizes.moc"
