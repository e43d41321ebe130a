/*
 * Tests the language popup and the invitation popup, each a set of rows of which one normally
 * carries the check mark, and the notifier that passes on a language number. The popups read their
 * settings when they are built, so the tests store a value first and make the popup afterwards.
 * Clicks are then sent to rows found by object name, and listeners connected to the popups'
 * signals record what is marked or stored at the moment of the report. That order matters to
 * whoever handles these signals, as both popups report a click before they have finished acting on
 * it.
 */
#include "InvitationMenuChooseWidget.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuChooseWidget.h"
#include "LanguageMenuWidget.h"
#include "MenusTestHelpers.h"
#include "TestEnv.h"
#include "TranslatorUIHelper.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace menus_test;

namespace {

// In the order of the language numbers, 1 to 4, so the row at index i stands for number i + 1:
// "widget_french" at index 1 reports 2. The expected lists of marks and texts follow the same
// order.
const char *const kLanguageRows[] = { "widget_english", "widget_french", "widget_chinese_simplified",
                                      "widget_chinese_traditional" };

QList<bool> languageMarks(const LanguageMenuWidget &popup)
{
    QList<bool> marks;
    for (const char *name : kLanguageRows) {
        auto *row = child<LanguageMenuChooseWidget>(&popup, name);
        // Counts a row as marked only when its state and its visible check mark agree, so a row
        // with just one of them shows up as false.
        marks << (row->isChecked() && showsCheckMark(row));
    }
    return marks;
}

} // namespace

class TestLanguageInvitationPopups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void languageMarkFollowsSettingAtStart_data();
    void languageMarkFollowsSettingAtStart();
    void languageClicksReportBeforeMarksMove();
    void languageRowsAndTexts();
    void notifierCarriesTheNumber();
    void invitationRowFollowsSettingAtStart_data();
    void invitationRowFollowsSettingAtStart();
    void invitationClicksStoreTheChoice();
    void textsFollowLanguage_data();
    void textsFollowLanguage();
};

void TestLanguageInvitationPopups::languageMarkFollowsSettingAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<bool>>("marks");
    // English is the choice only when the setting is missing. A number without a row, or text that
    // is not a number, leaves all four rows unmarked.
    QTest::newRow("missing reads as English") << QString() << QList<bool> { true, false, false, false };
    QTest::newRow("simplified Chinese") << "3" << QList<bool> { false, false, true, false };
    QTest::newRow("traditional Chinese") << "4" << QList<bool> { false, false, false, true };
    QTest::newRow("out of range") << "7" << QList<bool> { false, false, false, false };
    QTest::newRow("not a number") << "de" << QList<bool> { false, false, false, false };
}

void TestLanguageInvitationPopups::languageMarkFollowsSettingAtStart()
{
    QFETCH(QString, stored);
    QFETCH(QList<bool>, marks);
    // Has to come before the popup is built, because the marks are set from the setting at that
    // point.
    putSetting(QStringLiteral("UILanguage"), stored);
    LanguageMenuWidget popup(nullptr);
    QCOMPARE(languageMarks(popup), marks);
    // Building the popup must not show it; that is left to its owner.
    QVERIFY(popup.isHidden());
    QVERIFY(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(popup.windowFlags().testFlag(Qt::Tool));
    QVERIFY(popup.testAttribute(Qt::WA_TranslucentBackground));
}

void TestLanguageInvitationPopups::languageClicksReportBeforeMarksMove()
{
    // No row has the number 7, so the popup starts without a mark and the first click has no
    // earlier choice to clear.
    putSetting(QStringLiteral("UILanguage"), QStringLiteral("7"));
    LanguageMenuWidget popup(nullptr);
    QSignalSpy clicked(&popup, &LanguageMenuWidget::signalLanguageMenuWidgetClicked);
    QList<QList<bool>> marksWhenReported;
    // Takes the marks during the signal. For the second click that gives French and simplified
    // Chinese together: the clicked row is marked before the report, and the old mark goes after
    // it.
    connect(&popup, &LanguageMenuWidget::signalLanguageMenuWidgetClicked,
            [&] { marksWhenReported << languageMarks(popup); });

    auto *french = child<QWidget>(&popup, "widget_french");
    QTest::mouseClick(french, Qt::LeftButton);
    // takeFirst() also empties the spy, so each click is checked on its own and the count of 0
    // further down covers just the right and middle clicks.
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 2);
    QCOMPARE(languageMarks(popup), (QList<bool> { false, true, false, false }));

    QTest::mouseClick(child<QWidget>(&popup, "widget_chinese_simplified"), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 3);
    QCOMPARE(languageMarks(popup), (QList<bool> { false, false, true, false }));
    // The listeners ran while the earlier choice still showed its mark.
    QCOMPARE(marksWhenReported.last(), (QList<bool> { false, true, true, false }));

    // The marked row clicked again reports again and keeps its mark.
    QTest::mouseClick(child<QWidget>(&popup, "widget_chinese_simplified"), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 3);
    QCOMPARE(languageMarks(popup), (QList<bool> { false, false, true, false }));

    QTest::mouseClick(child<QWidget>(&popup, "widget_english"), Qt::RightButton);
    QTest::mouseClick(child<QWidget>(&popup, "widget_english"), Qt::MiddleButton);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(languageMarks(popup), (QList<bool> { false, false, true, false }));
}

void TestLanguageInvitationPopups::languageRowsAndTexts()
{
    LanguageMenuWidget popup(nullptr);
    QStringList texts;
    for (const char *name : kLanguageRows)
        texts << rowText(child<QWidget>(&popup, name));
    // These are the source texts, seen while no translation is installed. The two Chinese names
    // are short keys that every translation replaces.
    QCOMPARE(texts, (QStringList { "English", "French", "Ch_simp", "Ch_trad" }));

    // A number outside 1 to 4 keeps the text.
    LanguageMenuChooseWidget row(nullptr);
    row.setType(2);
    // The row takes 9 as its type but has no text for it, so type() returns 9 while the row still
    // reads "French" from the call before.
    row.setType(9);
    QCOMPARE(row.type(), 9);
    QCOMPARE(rowText(&row), QStringLiteral("French"));
}

void TestLanguageInvitationPopups::notifierCarriesTheNumber()
{
    TranslatorUIHelper *notifier = TranslatorUIHelper::instance();
    // Both calls must give the same object, or a listener connected through one would miss a
    // change sent through the other.
    QCOMPARE(TranslatorUIHelper::instance(), notifier);
    QSignalSpy changed(notifier, &TranslatorUIHelper::signalLanguageChanged);
    notifier->changeLanguage(4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 4);
}

void TestLanguageInvitationPopups::invitationRowFollowsSettingAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("autoAccept");
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("1") << "1" << true;
    // Any number but 0 means auto-accept, not just 1.
    QTest::newRow("any other number accepts") << "5" << true;
    QTest::newRow("0") << "0" << false;
    // Text that is not a number counts as 0, so the popup asks. Only a missing setting falls back
    // to accepting.
    QTest::newRow("not a number") << "yes" << false;
}

// The two rows must always be opposites, in their state as well as in the mark they show, so each
// is checked against the same flag.
void TestLanguageInvitationPopups::invitationRowFollowsSettingAtStart()
{
    QFETCH(QString, stored);
    QFETCH(bool, autoAccept);
    putSetting(QStringLiteral("invate_cast_auto_accept"), stored);
    InvitationMenuWidget popup(nullptr);
    auto *accept = child<InvitationMenuChooseWidget>(&popup, "widget_auto_accept");
    auto *notify = child<InvitationMenuChooseWidget>(&popup, "widget_notify_me");
    QCOMPARE(accept->isChecked(), autoAccept);
    QCOMPARE(showsCheckMark(accept), autoAccept);
    QCOMPARE(notify->isChecked(), !autoAccept);
    QCOMPARE(showsCheckMark(notify), !autoAccept);
    QCOMPARE(rowText(accept), QStringLiteral("Auto-accept"));
    QCOMPARE(rowText(notify), QStringLiteral("Notify me"));
}

void TestLanguageInvitationPopups::invitationClicksStoreTheChoice()
{
    // Starts without a stored choice, which makes "Auto-accept" the checked row and the click on
    // "Notify me" a real change.
    putSetting(QStringLiteral("invate_cast_auto_accept"), QString());
    InvitationMenuWidget popup(nullptr);
    auto *accept = child<InvitationMenuChooseWidget>(&popup, "widget_auto_accept");
    auto *notify = child<InvitationMenuChooseWidget>(&popup, "widget_notify_me");
    QSignalSpy clicked(&popup, &InvitationMenuWidget::signalInvitationMenuWidgetClicked);
    QStringList storedWhenReported;
    // Reads the setting during the signal, when it still holds the choice before the click. The
    // three clicks store 0, 1 and 1, so the listener sees nothing, then 0, then 1. A handler that
    // needs the new choice can't take it from the setting at that moment.
    connect(&popup, &InvitationMenuWidget::signalInvitationMenuWidgetClicked,
            [&] { storedWhenReported << storedSetting(QStringLiteral("invate_cast_auto_accept")); });

    QTest::mouseClick(notify, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(storedSetting(QStringLiteral("invate_cast_auto_accept")), QStringLiteral("0"));
    QVERIFY(!accept->isChecked() && !showsCheckMark(accept));
    QVERIFY(notify->isChecked() && showsCheckMark(notify));

    QTest::mouseClick(accept, Qt::LeftButton);
    QTest::mouseClick(accept, Qt::LeftButton); // already checked: stored and reported again
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(storedSetting(QStringLiteral("invate_cast_auto_accept")), QStringLiteral("1"));
    QVERIFY(accept->isChecked() && !notify->isChecked());
    // The listener ran before the choice was stored.
    QCOMPARE(storedWhenReported, (QStringList { QString(), "0", "1" }));

    // A click with another button does nothing at all: no report, no new value and no moved mark.
    QTest::mouseClick(notify, Qt::RightButton);
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(storedSetting(QStringLiteral("invate_cast_auto_accept")), QStringLiteral("1"));
    QVERIFY(accept->isChecked() && !notify->isChecked());
}

void TestLanguageInvitationPopups::textsFollowLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("invitation");
    QTest::addColumn<QString>("title");
    // One list serves all four rows of data, because each translation shows the language names
    // alike, with the two Chinese ones in their own scripts.
    const QStringList chineseNames { "English", "French", "中文简体", "繁體中文" };
    QTest::newRow("en") << "en" << chineseNames << QStringList { "Auto-accept", "Notify me" } << "Corvane Cast";
    QTest::newRow("zh") << "zh" << chineseNames << QStringList { "始终允许", "总是提示" } << "Corvane Cast";
    QTest::newRow("tw") << "tw" << chineseNames << QStringList { "始終允許", "總是提示" } << "Corvane Cast";
    // The French translation covers the Chinese language names but not the invitation texts, which
    // stay in English.
    QTest::newRow("fr keeps the other source texts")
        << "fr" << chineseNames << QStringList { "Auto-accept", "Notify me" } << "Corvane Cast";
}

void TestLanguageInvitationPopups::textsFollowLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, languages);
    QFETCH(QStringList, invitation);
    QFETCH(QString, title);
    // Number 3 marks the third row, which lets the test see that new texts don't move the mark.
    putSetting(QStringLiteral("UILanguage"), QStringLiteral("3"));
    // Both popups exist before the translation is loaded, so the texts can only be right if popups
    // already built take up a change of language.
    LanguageMenuWidget languagePopup(nullptr);
    InvitationMenuWidget invitationPopup(nullptr);
    {
        // Lives until the end of this block. The check after the block expects the source text
        // again, so the popups must follow the removal of a translation too.
        Translation translation(language);
        // Without this check, a translation that failed to load would show up only as wrong texts,
        // or not at all where the expected texts equal the source.
        QVERIFY(translation.loaded());
        QStringList texts;
        for (const char *name : kLanguageRows)
            texts << rowText(child<QWidget>(&languagePopup, name));
        QCOMPARE(texts, languages);
        QCOMPARE(rowText(child<QWidget>(&invitationPopup, "widget_auto_accept")), invitation.at(0));
        QCOMPARE(rowText(child<QWidget>(&invitationPopup, "widget_notify_me")), invitation.at(1));
        // The row has a window title of its own, which must read the same in every language.
        QCOMPARE(child<QWidget>(&languagePopup, "widget_french")->windowTitle(), title);
        // The marks stay where they were.
        QCOMPARE(languageMarks(languagePopup), (QList<bool> { false, false, true, false }));
    }
    QCOMPARE(rowText(child<QWidget>(&languagePopup, "widget_chinese_simplified")), QStringLiteral("Ch_simp"));
}

QTEST_MAIN(TestLanguageInvitationPopups)
#include "test_language_invitation_popups.moc"
