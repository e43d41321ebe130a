/*
 * Drives the about dialog as a user would and checks its texts, its page and the order of its
 * signals. Each test builds its own dialog and calls showDialog(), which fills in the version,
 * then clicks or reads child widgets looked up by object name. Those names are therefore part of
 * what the tests depend on. Closing by the button, closing by Escape and showing again all hide or
 * reopen the same dialog but differ in the signals they emit.
 */
#include "AboutMenuDialog.h"
#include "MenusTestHelpers.h"
#include "TestEnv.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace menus_test;

class TestAboutDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }
    void showsVersionAndLatestPage();
    void closeButtonReportsThenHides();
    void escapeHidesWithoutReport();
    void showingAgainReopens();
    void helpAndPolicyDoNothing();
    void textsFollowLanguage();
};

void TestAboutDialog::showsVersionAndLatestPage()
{
    AboutMenuDialog dialog(nullptr);
    QVERIFY(dialog.isHidden());
    // Before the first showDialog() the label still holds its initial text; the different version
    // expected below proves that showing replaces it.
    QCOMPARE(child<QLabel>(&dialog, "label_version")->text(), QStringLiteral("Version1.4.2(124478)"));
    dialog.showDialog();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.testAttribute(Qt::WA_ShowModal));
    QCOMPARE(child<QLabel>(&dialog, "label_version")->text(), QStringLiteral("Version1.2.0310"));
    QCOMPARE(child<QLabel>(&dialog, "label_title")->text(), QStringLiteral("About"));
    QCOMPARE(child<QLabel>(&dialog, "label_name")->text(), QStringLiteral("Corvane Cast"));
    auto *pages = child<QStackedWidget>(&dialog, "stackedWidget");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_no_need"));
    QCOMPARE(child<QLabel>(&dialog, "label_no_need")->text(), QStringLiteral("This version is the latest"));
}

void TestAboutDialog::closeButtonReportsThenHides()
{
    AboutMenuDialog dialog(nullptr);
    dialog.showDialog();
    QStringList order;
    // Records the visibility at the moment of the signal, because afterwards the dialog is hidden
    // in either case. A listener may thus rely on the dialog still being on screen.
    connect(&dialog, &AboutMenuDialog::signalCancelEvent, [&] { order << (dialog.isVisible() ? "report while shown" : "report after hide"); });
    connect(&dialog, &QDialog::rejected, [&] { order << "rejected"; });
    QTest::mouseClick(child<QPushButton>(&dialog, "btn_close"), Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    QCOMPARE(order, (QStringList { "report while shown", "rejected" }));
}

void TestAboutDialog::escapeHidesWithoutReport()
{
    AboutMenuDialog dialog(nullptr);
    dialog.showDialog();
    QSignalSpy cancel(&dialog, &AboutMenuDialog::signalCancelEvent);
    // Escape takes QDialog's own way to reject, so the dialog hides without the report that the
    // close button gives.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QCOMPARE(cancel.count(), 0);
}

void TestAboutDialog::showingAgainReopens()
{
    AboutMenuDialog dialog(nullptr);
    dialog.showDialog();
    // Plants a wrong text, so the final check passes only if the second showDialog() fills the
    // label again.
    child<QLabel>(&dialog, "label_version")->setText(QStringLiteral("stale"));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.showDialog();
    // Showing an open dialog closes it first, so listeners get one rejected() although the dialog
    // ends up visible.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(child<QLabel>(&dialog, "label_version")->text(), QStringLiteral("Version1.2.0310"));
}

void TestAboutDialog::helpAndPolicyDoNothing()
{
    AboutMenuDialog dialog(nullptr);
    dialog.showDialog();
    QSignalSpy cancel(&dialog, &AboutMenuDialog::signalCancelEvent);
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::mouseClick(child<QPushButton>(&dialog, "btn_help"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "btn_policy"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    // Neither count can be negative, so a sum of 0 means that both signals stayed silent.
    QCOMPARE(cancel.count() + finished.count(), 0);
    QCOMPARE(child<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(), 0);
}

void TestAboutDialog::textsFollowLanguage()
{
    AboutMenuDialog dialog(nullptr);
    dialog.showDialog();
    {
        // The constructor delivers the language-change events, so the labels can be read at once.
        // The end of the block removes the translation, and the open dialog must then return to
        // English.
        Translation chinese(QStringLiteral("tw"));
        QCOMPARE(child<QLabel>(&dialog, "label_title")->text(), QStringLiteral("關於"));
        QCOMPARE(child<QLabel>(&dialog, "label_no_need")->text(), QStringLiteral("目前已是最新版本"));
        QCOMPARE(child<QPushButton>(&dialog, "btn_retry")->text(), QStringLiteral("重試"));
        // The version is not translated.
        QCOMPARE(child<QLabel>(&dialog, "label_version")->text(), QStringLiteral("Version1.2.0310"));
    }
    QCOMPARE(child<QLabel>(&dialog, "label_title")->text(), QStringLiteral("About"));
}

QTEST_MAIN(TestAboutDialog)
#include "test_about_dialog.moc"
