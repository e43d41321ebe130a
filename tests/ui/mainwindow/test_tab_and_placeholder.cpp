/*
 * Builds the tab and placeholder widgets without a parent, drives them with simulated mouse
 * presses and direct calls, and compares the text and style sheets of their inner labels with
 * exact strings. Signal spies count what each press reports. The language tests create their
 * widgets first and then a scoped French translator, so the widgets must update texts they already
 * show. Child widgets are looked up by object name, which ties the checks to the names used in the
 * forms.
 */
#include "PlaceHolderTextWidget.h"
#include "TabChooseWidget.h"
#include "TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// The result is null when no QLabel child has this name, and callers use it unchecked, so renaming
// a label in a form crashes the test instead of failing a comparison.
QLabel *label(QWidget *widget, const char *name)
{
    return widget->findChild<QLabel *>(QLatin1String(name));
}

QString mainStyle(QWidget *widget)
{
    return widget->findChild<QWidget *>(QStringLiteral("widget_main"))->styleSheet();
}

} // namespace

class TestTabAndPlaceholder : public QObject {
    Q_OBJECT
private slots:
    void tabLooksFollowPresses_data();
    void tabLooksFollowPresses();
    void tabOfUnknownTypeKeepsIconAndText();
    void tabTextFollowsLanguage();
    void placeholderReportsLeftPressesOnly();
    void placeholderTextFollowsLanguage();

private:
    // Installs the French translation for the scope of one test.
    struct French {
        // Installing the translator only queues events for the widgets, so they are delivered
        // here, before the test body compares any text. If the load fails, the constructor returns
        // early, and the later check that the translation differs from the English text ends the
        // test.
        French()
        {
            QVERIFY(translator.load(QStringLiteral(":/res/res/fr.qm")));
            QCoreApplication::installTranslator(&translator);
            QCoreApplication::sendPostedEvents(); // the widgets' language-change events
        }
        // Runs before the widgets declared earlier in the test are destroyed, so they still
        // receive the change back to English and the next test starts without a translator.
        ~French()
        {
            QCoreApplication::removeTranslator(&translator);
            QCoreApplication::sendPostedEvents();
        }
        QTranslator translator;
    };
};

void TestTabAndPlaceholder::tabLooksFollowPresses_data()
{
    // Column names and types must match the QFETCH calls in the test function.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalIcon");
    QTest::addColumn<QString>("selectIcon");
    QTest::newRow("connect") << 1 << "Connect" << "icon_connect_normal.png" << "icon_connect_select.png";
    QTest::newRow("view") << 2 << "View" << "icon_view_normal.png" << "icon_view_select.png";
    QTest::newRow("share items") << 3 << "Share Items" << "icon_share_items_normal.png"
                                 << "icon_share_items_select.png";
}

// A left press lights the tab and reports its type once; a right press changes nothing;
// the controller turns it off again.
void TestTabAndPlaceholder::tabLooksFollowPresses()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, normalIcon);
    QFETCH(QString, selectIcon);
    TabChooseWidget tab(nullptr);
    tab.setType(type);
    // Sets the off state explicitly, so the checks below don't depend on how a new tab starts.
    tab.setChecked(false);
    QCOMPARE(label(&tab, "label_text")->text(), text);
    QCOMPARE(label(&tab, "label_text")->styleSheet(), QStringLiteral("color: rgb(0,0,0);"));
    QCOMPARE(label(&tab, "label_icon")->styleSheet(),
             QStringLiteral("border-image: url(:/res/res/vedizezuv/%1);").arg(normalIcon));
    QVERIFY(mainStyle(&tab).contains(QLatin1String("rgb(245,245,245)")));

    // Created after the setup calls, so the counts cover only the presses that follow.
    QSignalSpy checked(&tab, &TabChooseWidget::checked);
    QTest::mousePress(&tab, Qt::RightButton);
    QCOMPARE(checked.count(), 0);
    QVERIFY(!tab.isChecked());

    QTest::mousePress(&tab, Qt::LeftButton);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.at(0).at(0).toInt(), type);
    QVERIFY(tab.isChecked());
    QCOMPARE(label(&tab, "label_text")->styleSheet(), QStringLiteral("color: rgb(24,144,255);"));
    QCOMPARE(label(&tab, "label_icon")->styleSheet(),
             QStringLiteral("border-image: url(:/res/res/vedizezuv/%1);").arg(selectIcon));
    QCOMPARE(mainStyle(&tab),
             QStringLiteral("QWidget#widget_main{background-color: rgb(238,238,239);border-radius:4px;border:none;}"));

    // Pressing a chosen tab reports it again.
    QTest::mousePress(&tab, Qt::LeftButton);
    QCOMPARE(checked.count(), 2);

    tab.setChecked(false);
    QCOMPARE(label(&tab, "label_text")->styleSheet(), QStringLiteral("color: rgb(0,0,0);"));
    QVERIFY(label(&tab, "label_icon")->styleSheet().contains(normalIcon));
}

void TestTabAndPlaceholder::tabOfUnknownTypeKeepsIconAndText()
{
    TabChooseWidget tab(nullptr);
    // Type 2 gives the tab a known text and icon before the unknown type arrives. Type 5 is
    // stored, yet "View" and the unselected icon stay, while checking the tab still changes the
    // text colour and background.
    tab.setType(2);
    tab.setChecked(false);
    const QString icon = label(&tab, "label_icon")->styleSheet();
    tab.setType(5);
    QCOMPARE(tab.type(), 5);
    tab.setChecked(true);
    QCOMPARE(label(&tab, "label_text")->text(), QStringLiteral("View"));
    QCOMPARE(label(&tab, "label_icon")->styleSheet(), icon);
    QCOMPARE(label(&tab, "label_text")->styleSheet(), QStringLiteral("color: rgb(24,144,255);"));
    QVERIFY(mainStyle(&tab).contains(QLatin1String("rgb(238,238,239)")));
}

// The form's retranslation empties the label; the tab puts its type's text back.
void TestTabAndPlaceholder::tabTextFollowsLanguage()
{
    TabChooseWidget tab(nullptr);
    tab.setType(3);
    TabChooseWidget unknown(nullptr);
    unknown.setType(7);
    French french;
    const QString translated = QCoreApplication::translate("TabChooseWidget", "Share Items");
    // translate() returns its source text when it finds no translation, so without this check an
    // untranslated label would pass the comparison below.
    QVERIFY(translated != QLatin1String("Share Items"));
    QCOMPARE(label(&tab, "label_text")->text(), translated);
    // Type 7 has no text to put back, so its label stays empty after the language change.
    QCOMPARE(label(&unknown, "label_text")->text(), QString());
}

void TestTabAndPlaceholder::placeholderReportsLeftPressesOnly()
{
    PlaceHolderTextWidget placeholder(nullptr);
    QCOMPARE(label(&placeholder, "label_text")->text(), QStringLiteral("PIN Code or IP"));
    QSignalSpy clicked(&placeholder, &PlaceHolderTextWidget::clicked);
    QTest::mousePress(&placeholder, Qt::RightButton);
    // Right and middle presses share one zero count; the left press must then raise it to exactly
    // one.
    QTest::mousePress(&placeholder, Qt::MiddleButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mousePress(&placeholder, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestTabAndPlaceholder::placeholderTextFollowsLanguage()
{
    PlaceHolderTextWidget placeholder(nullptr);
    French french;
    const QString translated = QCoreApplication::translate("PlaceHolderTextWidget", "PIN Code or IP");
    QVERIFY(translated != QLatin1String("PIN Code or IP"));
    QCOMPARE(label(&placeholder, "label_text")->text(), translated);
}

int main(int argc, char *argv[])
{
    // Called from a handwritten main because QTEST_MAIN would construct the application object
    // before any test code could run.
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestTabAndPlaceholder test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_tab_and_placeholder.moc"
