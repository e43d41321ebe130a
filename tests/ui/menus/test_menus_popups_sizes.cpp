// Sizes and fonts of the popups and the About dialog on a screen of the launcher's width, as
// the design gives them: design sizes times s = width / 1920 (never below 1), truncated,
// plus the popups' 16 pixels of shadow margin.
#include "AboutMenuDialog.h"
#include "AudioUtils.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuWidget.h"
#include "MenusTestHelpers.h"
#include "MirrorSourceWidget.h"
#include "ScreenRows.h"
#include "SettingsMenuWidget.h"
#include "TestEnv.h"
#include "fakes/FakePlaybackDevices.h"
#include "mirror_voice_widget.h"

#include <QSlider>
#include <QTest>

using namespace menus_test;
using corvane::test::noRowForThisScreen;
using corvane::test::rowForThisScreen;

namespace {

// Reads the font of the named child of parent. pixelSize() gives -1 for a font set in points, so a
// label that takes its text size in points fails these comparisons even if it looks right on
// screen.
int pixelSize(const QWidget *parent, const char *label)
{
    return child<QWidget>(parent, label)->font().pixelSize();
}

// A popup of rows: its size, the size of a row and the rows' 14-pixel text.
struct PopupSizes {
    int screen; // width
    QSize popup;
    QSize row;
    int text;
};

} // namespace

// Each test builds its own widget without a parent and compares it with the table row for the
// current screen, so the tests share no state and can run in any order. One run checks one screen
// width; covering the other rows takes a run on a screen of that width.
class TestMenusPopupsSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void settingsPopup();
    void languagePopup();
    void invitationPopup();
    void mirrorSourcePopup();
    void volumePopup();
    void aboutDialog();
};

// The popup sizes are a design size of 198 x 188 scaled, truncated and then widened by the margin,
// which does not scale. At 2560 the factor is 1.333: 198 gives 264 and 188 gives 250.67, cut to
// 250, so the popup is 264 + 16 by 250 + 16, or 280 x 266. A row has no margin: 190 gives 253.33,
// cut to 253.
void TestMenusPopupsSizes::settingsPopup()
{
    // Deriving from PopupSizes keeps this an aggregate, which is why each row below has an inner
    // pair of braces for the base part before the scale.
    struct Expected : PopupSizes {
        float scale;
    };
    const QList<Expected> table = {
        { { 1920, { 214, 204 }, { 190, 36 }, 14 }, 1.0f },
        { { 2560, { 280, 266 }, { 253, 48 }, 18 }, 2560 / 1920.0f },
        { { 3840, { 412, 392 }, { 380, 72 }, 28 }, 2.0f },
    };
    const Expected *expected = rowForThisScreen(table);
    // The comparisons below dereference expected, so a screen width without a row has to end the
    // test here. QVERIFY2 returns from the function after printing the message.
    QVERIFY2(expected, noRowForThisScreen());
    // The popup is handed a raw pointer to audio. Declared first, audio is destroyed last and
    // outlives the popup.
    AudioUtils audio(std::make_shared<corvane::platform::FakePlaybackDevices>());
    SettingsMenuWidget popup(nullptr, &audio);
    QCOMPARE(popup.size(), expected->popup);
    // Both sides are float, so QCOMPARE compares them with a tolerance, and 2560 / 1920 need not
    // match to the last bit.
    QCOMPARE(popup.scale(), expected->scale);
    for (const char *name : { "widget_about", "widget_virtual_audio" }) {
        auto *row = child<QWidget>(&popup, name);
        QCOMPARE(row->size(), expected->row);
        QCOMPARE(pixelSize(row, "label_text"), expected->text);
    }
}

// The design size behind the table is 120 x 152. At 2560 the height is 152 * 1.333 = 202.67, cut
// to 202, plus 16 for the margin, which makes 218; the 14-pixel text becomes 18.67 and is cut to
// 18.
void TestMenusPopupsSizes::languagePopup()
{
    const QList<PopupSizes> table = {
        { 1920, { 136, 168 }, { 112, 36 }, 14 },
        { 2560, { 176, 218 }, { 149, 48 }, 18 },
        { 3840, { 256, 320 }, { 224, 72 }, 28 },
    };
    const PopupSizes *expected = rowForThisScreen(table);
    QVERIFY2(expected, noRowForThisScreen());
    LanguageMenuWidget language(nullptr);
    QCOMPARE(language.size(), expected->popup);
    // One language row is measured, so a size that differs in another language's row would not
    // show up here.
    auto *row = child<QWidget>(&language, "widget_french");
    QCOMPARE(row->size(), expected->row);
    QCOMPARE(pixelSize(row, "label_text"), expected->text);
    // QCOMPARE needs the same type on both sides; the weight is an int, so the enumerator is cast.
    QCOMPARE(child<QWidget>(row, "label_text")->font().weight(), int(QFont::Normal));
}

// The design size is 132 x 80. At 2560 the height 80 becomes 106.67, cut to 106, and with the
// margin 122. Rounding instead of truncating would give 123 and fail.
void TestMenusPopupsSizes::invitationPopup()
{
    const QList<PopupSizes> table = {
        { 1920, { 148, 96 }, { 124, 36 }, 14 },
        { 2560, { 192, 122 }, { 165, 48 }, 18 },
        { 3840, { 280, 176 }, { 248, 72 }, 28 },
    };
    const PopupSizes *expected = rowForThisScreen(table);
    QVERIFY2(expected, noRowForThisScreen());
    InvitationMenuWidget invitation(nullptr);
    QCOMPARE(invitation.size(), expected->popup);
    auto *row = child<QWidget>(&invitation, "widget_notify_me");
    QCOMPARE(row->size(), expected->row);
    QCOMPARE(pixelSize(row, "label_text"), expected->text);
}

// These rows are 24 pixels high at scale 1, not 36 as in the other row popups, so 2560 gives 32
// and 3840 gives 48. The popup's design size is 174 x 56: at 2560 the height is 74.67, cut to 74,
// plus 16, or 90.
void TestMenusPopupsSizes::mirrorSourcePopup()
{
    const QList<PopupSizes> table = {
        { 1920, { 190, 72 }, { 166, 24 }, 14 },
        { 2560, { 248, 90 }, { 221, 32 }, 18 },
        { 3840, { 364, 128 }, { 332, 48 }, 28 },
    };
    const PopupSizes *expected = rowForThisScreen(table);
    QVERIFY2(expected, noRowForThisScreen());
    MirrorSourceWidget popup(nullptr);
    QCOMPARE(popup.size(), expected->popup);
    auto *row = child<QWidget>(&popup, "widget_extend_screen");
    QCOMPARE(row->size(), expected->row);
    QCOMPARE(pixelSize(row, "label_text"), expected->text);
}

// At scale 1 the form's own size and slider style stay; above it the popup, the handle h,
// the slider margins m and the handle radius r follow the screen.
void TestMenusPopupsSizes::volumePopup()
{
    struct Expected {
        int screen; // width
        QSize popup;
        int label;
        // Fragments that must each occur literally in the slider's style sheet. Spacing and
        // property order inside a fragment count, so reformatting the sheet breaks the test even
        // if the slider looks the same.
        QStringList styleParts;
    };
    // In the scaled rows r is half of h and m is r less one: h = 12 * 1.333 = 16 gives r = 8 and m
    // = 7, and h = 24 gives r = 12 and m = 11. The handle carries the same m as a negative margin.
    // At scale 1 the margin is 8, which does not follow that rule because the form's own style is
    // kept.
    const QList<Expected> table = {
        { 1920, { 48, 136 }, 12, { "margin-top:8px", "height:12px" } },
        { 2560,
          { 58, 176 },
          16,
          { "QSlider{margin-top:7px;margin-bottom:7px;}", "height:16px;width:16px;border-radius:8px;",
            "margin:-7px;}" } },
        { 3840,
          { 80, 256 },
          24,
          { "QSlider{margin-top:11px;margin-bottom:11px;}", "height:24px;width:24px;border-radius:12px;",
            "margin:-11px;}" } },
    };
    const Expected *expected = rowForThisScreen(table);
    QVERIFY2(expected, noRowForThisScreen());
    mirror_voice_widget popup(nullptr);
    QCOMPARE(popup.size(), expected->popup);
    QCOMPARE(pixelSize(&popup, "labelVol"), expected->label);
    const QString sheet = child<QSlider>(&popup, "slider_voice")->styleSheet();
    // The whole sheet goes into the failure message, so a missing fragment can be compared with
    // what was set.
    for (const QString &part : expected->styleParts)
        QVERIFY2(sheet.contains(part), qPrintable(part + QStringLiteral(" in ") + sheet));
}

void TestMenusPopupsSizes::aboutDialog()
{
    struct Expected {
        int screen; // width
        QSize dialog;
        int spinner;
        int text; // title, help
        int large; // product name, retry
    };
    const QList<Expected> table = {
        { 1920, { 318, 294 }, 18, 14, 16 },
        { 2560, { 418, 386 }, 24, 18, 21 },
        { 3840, { 620, 572 }, 36, 28, 32 },
    };
    const Expected *expected = rowForThisScreen(table);
    QVERIFY2(expected, noRowForThisScreen());
    AboutMenuDialog dialog(nullptr);
    QCOMPARE(dialog.size(), expected->dialog);
    QCOMPARE(child<QWidget>(&dialog, "widget_loading")->size(), QSize(expected->spinner, expected->spinner));
    QCOMPARE(pixelSize(&dialog, "label_title"), expected->text);
    QCOMPARE(child<QWidget>(&dialog, "label_title")->font().weight(), int(QFont::Bold));
    QCOMPARE(pixelSize(&dialog, "label_name"), expected->large);
    QCOMPARE(pixelSize(&dialog, "btn_help"), expected->text);
    QCOMPARE(pixelSize(&dialog, "btn_retry"), expected->large);
}

// QTEST_MAIN supplies the application object that widgets need before they can be built. The moc
// file is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMenusPopupsSizes)
#include "test_menus_popups_sizes.moc"
