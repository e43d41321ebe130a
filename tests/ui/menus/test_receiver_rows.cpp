/*
 * Checks the single rows of the receiver list on their own, outside any list: the history row, the
 * available row and the section title. A device row moves from its normal page to a pressed look
 * on mouse press, and on release to the loading page while it emits its device; stopLoading()
 * brings it back. The tests find the inner parts by object name, so renaming one in a row's layout
 * breaks them here. Title rows are checked for their spinner and for following a change of
 * language.
 */
#include "DeviceHistoryItemWidget.h"
#include "DeviceNormalItemWidget.h"
#include "DeviceTitleItemWidget.h"
#include "LoadingRotateWidget.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

namespace {

// The four values all differ, so a row that mixed up two fields would be caught by the text checks
// or by comparing the emitted device.
const receiver_device kDevice { QStringLiteral("Meeting Room"), QStringLiteral("192.168.3.40"),
                                QStringLiteral("A1B2C3"), QStringLiteral("SN-77") };

// Returns null when the row has no child of that name, and callers use the result without checking
// it.
QWidget *part(QWidget *row, const char *name)
{
    return row->findChild<QWidget *>(QString::fromLatin1(name));
}

QString page(QWidget *row)
{
    return row->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName();
}

// Pretends to be a language file for the title rows: every text gets a marker.
class MarkingTranslator : public QTranslator {
public:
    // Answers for the title rows' context only. The null string for other contexts means "no
    // translation here", so Qt falls back to the source text and other widgets keep theirs.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArray(context) != "DeviceTitleItemWidget")
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    // The base class reports an empty translator when no file was loaded, and Qt sends no language
    // change for an empty one. Without this override the titles would never be told to update.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestReceiverRows : public QObject {
    Q_OBJECT
private slots:
    // The spies store a signal's arguments as QVariant, which requires receiver_device to be known
    // to Qt's type system before the first one is created.
    void initTestCase() { registerReceiverDeviceTypes(); }
    void rowShowsNameOverAddress();
    void pressThenReleaseSelects_data();
    void pressThenReleaseSelects();
    void stopLoadingOnlyEndsALoadingRow();
    void historyRowRemoveButtonReportsItsDevice();
    void titleSpinnerOnlyOnAvailableSection();
    void titleFollowsLanguageChange();
};

void TestReceiverRows::rowShowsNameOverAddress()
{
    DeviceHistoryItemWidget history(nullptr, kDevice);
    DeviceNormalItemWidget normal(nullptr, kDevice);
    for (QWidget *row : { static_cast<QWidget *>(&history), static_cast<QWidget *>(&normal) }) {
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_device_name"))->text(), kDevice.name);
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_device_ip"))->text(), kDevice.ip);
        QCOMPARE(page(row), QStringLiteral("page_select"));
        // The rows are never shown, so isVisible() would be false for every part. isHidden() tells
        // whether the row itself hid the line, and that is what is being checked.
        QVERIFY(!part(row, "line")->isHidden());
    }
    // The two kinds of row use different spinner types, and the available title uses a third, 1.
    QCOMPARE(history.findChild<LoadingRotateWidget *>()->loadingType(), 2);
    QCOMPARE(normal.findChild<LoadingRotateWidget *>()->loadingType(), 3);
}

// Covers both row classes and three different buttons, since a row reacts to whichever button is
// used. The button travels as an int and is turned back into the enum in the test.
void TestReceiverRows::pressThenReleaseSelects_data()
{
    QTest::addColumn<int>("buttonNumber");
    QTest::addColumn<bool>("historyRow");
    QTest::newRow("left, available") << int(Qt::LeftButton) << false;
    QTest::newRow("right, available") << int(Qt::RightButton) << false;
    QTest::newRow("left, history") << int(Qt::LeftButton) << true;
    QTest::newRow("middle, history") << int(Qt::MiddleButton) << true;
}

void TestReceiverRows::pressThenReleaseSelects()
{
    QFETCH(int, buttonNumber);
    const auto button = Qt::MouseButton(buttonNumber);
    QFETCH(bool, historyRow);
    // The cast gives both branches the common base type; two unrelated derived pointers would not
    // compile in one conditional.
    QScopedPointer<DeviceItemWidget> row(historyRow
                                             ? static_cast<DeviceItemWidget *>(new DeviceHistoryItemWidget(nullptr, kDevice))
                                             : new DeviceNormalItemWidget(nullptr, kDevice));
    // Each row class has a signal of its own, so the spy is chosen by name at run time. The text
    // must match the declaration exactly, otherwise the spy is invalid and counts nothing.
    QSignalSpy selected(row.data(), historyRow ? SIGNAL(signalSelectHistoryDevice(receiver_device))
                                               : SIGNAL(signalSelectNormalDevice(receiver_device)));
    QWidget *main = part(row.data(), "widget_main");

    // A press alone changes the look only: the panel is shaded and the line hidden, while the page
    // stays the same and nothing is emitted.
    QTest::mousePress(main, button, {}, QPoint(5, 5));
    QVERIFY(main->styleSheet().contains("rgba(0, 0, 0, 0.08)"));
    QVERIFY(part(row.data(), "line")->isHidden());
    QCOMPARE(page(row.data()), QStringLiteral("page_select"));
    QCOMPARE(selected.count(), 0);

    // The release counts wherever the pointer went after the press.
    QTest::mouseRelease(main, button, {}, QPoint(-200, 300));
    // The point (-200, 300) lies left of the panel, yet the row is selected: there is no way to
    // cancel a click by dragging away.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<receiver_device>(), kDevice);
    QCOMPARE(page(row.data()), QStringLiteral("page_loading"));
    QVERIFY(!part(row.data(), "line")->isHidden());
    QVERIFY(main->styleSheet().contains("rgb(255, 255, 255)"));
    QVERIFY(row->isLoading());
}

// Calls stopLoading() in each state a row can be in. It acts on a loading row alone, so a reset
// that arrives while the user holds the button down does not disturb the pressed look.
void TestReceiverRows::stopLoadingOnlyEndsALoadingRow()
{
    DeviceNormalItemWidget row(nullptr, kDevice);
    QWidget *main = part(&row, "widget_main");
    row.stopLoading(); // never clicked
    QVERIFY(!part(&row, "line")->isHidden());
    QTest::mousePress(main, Qt::LeftButton, {}, QPoint(5, 5));
    row.stopLoading(); // pressed, not loading: stays pressed
    QVERIFY(part(&row, "line")->isHidden());
    QTest::mouseRelease(main, Qt::LeftButton, {}, QPoint(5, 5));
    // Here the release has started the loading, so this call does take the row back to its normal
    // page.
    row.stopLoading();
    QCOMPARE(page(&row), QStringLiteral("page_select"));
    QVERIFY(!row.isLoading());
    row.stopLoading(); // already stopped
    QCOMPARE(page(&row), QStringLiteral("page_select"));
    QVERIFY(!part(&row, "line")->isHidden());
}

void TestReceiverRows::historyRowRemoveButtonReportsItsDevice()
{
    DeviceHistoryItemWidget row(nullptr, kDevice);
    QSignalSpy removed(&row, &DeviceHistoryItemWidget::signalRemoveHistoryDevice);
    QSignalSpy selected(&row, &DeviceHistoryItemWidget::signalSelectHistoryDevice);
    QTest::mouseClick(part(&row, "btn_remove"), Qt::LeftButton);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().value<receiver_device>(), kDevice);
    // The button sits inside a row that is itself clickable; removing a device must not ask for a
    // connection to it as well.
    QCOMPARE(selected.count(), 0);
}

void TestReceiverRows::titleSpinnerOnlyOnAvailableSection()
{
    DeviceTitleItemWidget history(nullptr, DeviceTitleItemWidget::HistoryTitle);
    DeviceTitleItemWidget available(nullptr, DeviceTitleItemWidget::AvailableTitle);
    // Both titles are really shown, because isVisible() is false inside a window that is not.
    // Without this the check on the history title would pass for the wrong reason.
    history.show();
    available.show();
    QVERIFY(QTest::qWaitForWindowExposed(&available));
    QCOMPARE(history.findChild<QLabel *>()->text(), QStringLiteral("My devices"));
    QCOMPARE(available.findChild<QLabel *>()->text(), QStringLiteral("Available devices"));
    QVERIFY(!history.findChild<LoadingRotateWidget *>()->isVisible());
    auto *spinner = available.findChild<LoadingRotateWidget *>();
    QVERIFY(spinner->isVisible());
    QCOMPARE(spinner->loadingType(), 1);
    // The angle belongs to the class, not to one widget. The test only waits for it to differ from
    // the first reading, so it depends on no particular speed.
    const int angle = LoadingRotateWidget::sharedAngle();
    QTRY_VERIFY(LoadingRotateWidget::sharedAngle() != angle);
}

void TestReceiverRows::titleFollowsLanguageChange()
{
    DeviceTitleItemWidget history(nullptr, DeviceTitleItemWidget::HistoryTitle);
    DeviceTitleItemWidget available(nullptr, DeviceTitleItemWidget::AvailableTitle);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Qt posts the language change to top-level widgets, so the texts change when the event loop
    // runs, not inside installTranslator(). The two titles have no parent and therefore get the
    // event directly.
    QCoreApplication::processEvents();
    QCOMPARE(history.findChild<QLabel *>()->text(), QStringLiteral("<My devices>"));
    QCOMPARE(available.findChild<QLabel *>()->text(), QStringLiteral("<Available devices>"));
    // Taking the translator out sends another language change, which must bring the source texts
    // back.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(history.findChild<QLabel *>()->text(), QStringLiteral("My devices"));
}

QTEST_MAIN(TestReceiverRows)
#include "test_receiver_rows.moc"
