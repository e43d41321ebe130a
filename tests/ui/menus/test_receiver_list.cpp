/*
 * Drives the receiver list widget directly, with no network: batches of receivers go in through
 * updateAvailableDevices(), and the tests read back the titles and rows in display order. A
 * starred row belongs to the remembered section, and whether a receiver is remembered depends on
 * the shared HistoryConnectDataHelper, so a test sets the history before it feeds batches. Ageing
 * works in periods: clearUselessDevices() ends one and drops receivers that no batch has named
 * since the cleanup before. Clicks go through the real row widgets, whose spinner runs until
 * resetLoadingUi().
 */
#include "LogCapture.h"
#include "ReceiverListProbe.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace ReceiverListProbe;

namespace {

// Returns the first row with that name, so it suits tests whose names are unique. Section titles
// sit in the same list; an item whose widget is not a DeviceItemWidget casts to null and is
// skipped.
DeviceItemWidget *rowOf(CorvaneDeviceListView &list, const QString &name)
{
    for (int i = 0; i < list.count(); ++i) {
        auto *row = qobject_cast<DeviceItemWidget *>(list.itemWidget(list.item(i)));
        if (row && row->device().name == name)
            return row;
    }
    return nullptr;
}

// Sends both halves of the click to the inner panel, since that is where the row listens. Both
// events are delivered before this returns, so callers can check signals and the spinner straight
// away.
void clickRow(DeviceItemWidget *row, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *main = row->findChild<QWidget *>(QStringLiteral("widget_main"));
    QTest::mousePress(main, button, {}, QPoint(10, 10));
    QTest::mouseRelease(main, button, {}, QPoint(10, 10));
}

// Reads the current page of the row's stack, not its visibility, so it works although the tests
// here never show the list.
bool showsSpinner(DeviceItemWidget *row)
{
    auto *stack = row->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    return stack->currentWidget()->objectName() == QLatin1String("page_loading");
}

} // namespace

class TestReceiverList : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and before each data row. The history helper is
    // a single shared instance, so without this reset a receiver remembered by one test would turn
    // up under "My devices" in the next.
    void init() { setHistory({}); }

    void batchesBuildSortedSections_data();
    void batchesBuildSortedSections();
    void receiverUnderNewNameOrAddressReplacesItsRow_data();
    void receiverUnderNewNameOrAddressReplacesItsRow();
    void availableReceiverMovesUpOnceRemembered();
    void cleanupDropsWhatNoBatchNamed();
    void cleanupKeepsHistorySectionWhole();
    void cleanupEmptyingHistoryAndThinningAvailable();
    void removingFromHistoryMovesReceiverToAvailable();
    void clickAsksForConnectionAndResetStopsTheSpinner();
    void clearAllEmptiesTheList();
    void findDeviceByIpSearchesBothSections();
    void floodOfMadeUpReceiversIsNotListedWithoutEnd();
};

// In the expected rows, brackets mark a section title and a star marks a remembered receiver.
// History entries are identifiers, not names. The Chinese row expects Li, Wang, Zhang; plain code
// point order would put 张 (5F20) before 李 (674E) and 王 (738B), so a simple string comparison fails
// it.
void TestReceiverList::batchesBuildSortedSections_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QList<QList<receiver_device>>>("batches");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("history section first") << QStringList { "B" }
                                           << QList<QList<receiver_device>> { batch({ answer("A", "A"), answer("B", "B") }) }
                                           << QStringList { "[My devices]", "*B", "[Available devices]", "A" };
    // The second answer has the same identifier, so it must update the row already there and not
    // add another.
    QTest::newRow("same receiver twice in a batch")
        << QStringList {} << QList<QList<receiver_device>> { batch({ answer("A", "A"), answer("A", "A") }) }
        << QStringList { "[Available devices]", "A" };
    // The identifiers run 1, 2, 3 in order of arrival while the names come as b, a, c. The
    // expected a, b, c therefore proves that names decide the order, across batches as well as
    // within one.
    QTest::newRow("sorted as they arrive")
        << QStringList {}
        << QList<QList<receiver_device>> { batch({ answer("b", "1") }), batch({ answer("a", "2") }),
                                           batch({ answer("c", "3") }) }
        << QStringList { "[Available devices]", "a", "b", "c" };
    // The first batch brings identifiers 2 and 3, the second 1 and 4. Lab has to be sorted into a
    // section that already exists, and Desk, the one identifier not in the history, opens the
    // other section.
    QTest::newRow("history sorted too")
        << QStringList { "1", "2", "3" }
        << QList<QList<receiver_device>> { batch({ answer("Hall", "2"), answer("Attic", "3") }),
                                           batch({ answer("Lab", "1"), answer("Desk", "4") }) }
        << QStringList { "[My devices]", "*Attic", "*Hall", "*Lab", "[Available devices]", "Desk" };
    // Chinese names go by their reading, the way a Chinese-speaking presenter looks for them.
    QTest::newRow("chinese names by reading")
        << QStringList {}
        << QList<QList<receiver_device>> { batch({ answer(QStringLiteral("张"), "1"), answer(QStringLiteral("王"), "2"),
                                                   answer(QStringLiteral("李"), "3") }) }
        << QStringList { "[Available devices]", QStringLiteral("李"), QStringLiteral("王"), QStringLiteral("张") };
    // Both rows read "Room", so the row texts cannot show which came first. The serial numbers
    // "old" and "new" tell them apart, and the test body checks them for this data row.
    QTest::newRow("equal names, newest first")
        << QStringList {}
        << QList<QList<receiver_device>> { batch({ answer("Room", "1", "old") }), batch({ answer("Room", "2", "new") }) }
        << QStringList { "[Available devices]", "Room", "Room" };
}

void TestReceiverList::batchesBuildSortedSections()
{
    QFETCH(QStringList, history);
    QFETCH(QList<QList<receiver_device>>, batches);
    // This local hides the helper function of the same name, which is why the call below is
    // written with its namespace.
    QFETCH(QStringList, rows);
    setHistory(history);
    CorvaneDeviceListView list(nullptr);
    QSignalSpy exist(&list, &CorvaneDeviceListView::signalDevicesExist);
    for (const auto &devices : batches)
        list.updateAvailableDevices(devices);
    QCOMPARE(ReceiverListProbe::rows(list), rows);
    // The signal comes once per batch, not once per receiver: three batches of one receiver give
    // 3, one batch of two gives 1.
    QCOMPARE(exist.count(), batches.size());
    if (QByteArray(QTest::currentDataTag()) == "equal names, newest first")
        QCOMPARE(list.availableDevices().first().sn, QStringLiteral("new"));
}

// Each case feeds two forms of one receiver and expects a single row in the end. The M in the
// expected rows is added by the test body. It sorts between Alpha and Zulu, so a rename must also
// move the row to the other side of M, and a leftover old form would show as an extra Alpha.
void TestReceiverList::receiverUnderNewNameOrAddressReplacesItsRow_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<receiver_device>("first");
    QTest::addColumn<receiver_device>("changed");
    QTest::addColumn<QStringList>("rows");

    const receiver_device other = device("M", "other", "10.0.0.20");
    Q_UNUSED(other)
    QTest::newRow("renamed, by identifier") << QStringList {} << device("Alpha", "X", "10.0.0.9")
                                            << device("Zulu", "X", "10.0.0.9")
                                            << QStringList { "[Available devices]", "M", "Zulu" };
    // The row texts hold names only, so a failure to match the two addresses would show up here as
    // Alpha listed twice.
    QTest::newRow("new address, by identifier") << QStringList {} << device("Alpha", "X", "10.0.0.9")
                                                << device("Alpha", "X", "10.0.0.10")
                                                << QStringList { "[Available devices]", "Alpha", "M" };
    QTest::newRow("renamed, by address without identifier")
        << QStringList {} << device("Alpha", "", "10.0.0.9") << device("Zulu", "", "10.0.0.9")
        << QStringList { "[Available devices]", "M", "Zulu" };
    QTest::newRow("renamed history receiver") << QStringList { "X" } << device("Alpha", "X", "10.0.0.9")
                                              << device("Zulu", "X", "10.0.0.9")
                                              << QStringList { "[My devices]", "*Zulu", "[Available devices]", "M" };
}

void TestReceiverList::receiverUnderNewNameOrAddressReplacesItsRow()
{
    QFETCH(QStringList, history);
    QFETCH(receiver_device, first);
    QFETCH(receiver_device, changed);
    QFETCH(QStringList, rows);
    setHistory(history);
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices({ first, device("M", "other", "10.0.0.20") });
    // M is missing from this second batch but stays listed: a batch adds and updates, and only a
    // cleanup drops what was not named.
    list.updateAvailableDevices({ changed });
    QCOMPARE(ReceiverListProbe::rows(list), rows);
    // The old form is no longer listed, so one cleanup period without it keeps the new one only.
    list.clearUselessDevices();
    // Looks for the starred form when the expected rows contain it: for the history case that is
    // "*Zulu", for the others the plain new name.
    QVERIFY(ReceiverListProbe::rows(list).contains(rows.contains("*" + changed.name) ? "*" + changed.name : changed.name));
}

// Remembering a receiver does not touch the list by itself here; the section is decided again when
// a batch names the receiver. The same batch is fed three times, so the history is the one thing
// that differs between the steps.
void TestReceiverList::availableReceiverMovesUpOnceRemembered()
{
    CorvaneDeviceListView list(nullptr);
    const auto found = batch({ answer("Hall", "H"), answer("Lab", "L") });
    list.updateAvailableDevices(found);
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[Available devices]", "Hall", "Lab" }));

    // The main window remembers the receiver after a connection; the next batch moves it.
    HistoryConnectDataHelper::instance()->addHistoryDevice("L", "10.0.0.7", "Lab");
    list.updateAvailableDevices(found);
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[My devices]", "*Lab", "[Available devices]", "Hall" }));
    HistoryConnectDataHelper::instance()->addHistoryDevice("H", "10.0.0.7", "Hall");
    list.updateAvailableDevices(found);
    // Hall was the last row of the available section, so that title has to go as well.
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[My devices]", "*Hall", "*Lab" }));
}

// Follows one list through several periods, each closed by clearUselessDevices(). Being remembered
// does not protect a row: Hall is still in the history when it is dropped, because the section
// shows remembered receivers that still answer.
void TestReceiverList::cleanupDropsWhatNoBatchNamed()
{
    setHistory({ "H" });
    CorvaneDeviceListView list(nullptr);
    QSignalSpy none(&list, &CorvaneDeviceListView::signalNoDeviceExist);
    list.updateAvailableDevices(batch({ answer("Hall", "H"), answer("Lab", "L") }));

    list.clearUselessDevices(); // both were seen in this period
    // Two titles and two rows.
    QCOMPARE(ReceiverListProbe::rows(list).size(), 4);
    list.updateAvailableDevices(batch({ answer("Lab", "L") }));
    list.clearUselessDevices(); // Hall was not: its row and its section go
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[Available devices]", "Lab" }));
    QCOMPARE(none.count(), 0);

    // No batch came since the last cleanup, so Lab goes too and the list reports that it is empty.
    list.clearUselessDevices();
    QVERIFY(list.isEmpty());
    QCOMPARE(none.count(), 1);
    // The signal is repeated for a list that was already empty, so a receiver of it has to cope
    // with being told again.
    list.clearUselessDevices();
    QCOMPARE(none.count(), 2);
}

void TestReceiverList::cleanupKeepsHistorySectionWhole()
{
    setHistory({ "1", "2" });
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices(batch({ answer("One", "1"), answer("Two", "2"), answer("Free", "3") }));
    // Ends the period in which Free was seen. Without this call Free would still count as seen at
    // the next cleanup and stay listed.
    list.clearUselessDevices();
    list.updateAvailableDevices(batch({ answer("One", "1"), answer("Two", "2") }));
    list.clearUselessDevices();
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[My devices]", "*One", "*Two" }));
}

// One cleanup takes the last remembered receiver and one of the others: the "My devices" title
// goes with its section, and the rows after it are counted from the titles still shown.
void TestReceiverList::cleanupEmptyingHistoryAndThinningAvailable()
{
    setHistory({ "H" });
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices({ device("Hall", "H", "10.0.0.5"), device("Annex", "A", "10.0.0.6"),
        device("Lab", "L", "10.0.0.7"), device("Zoo", "Z", "10.0.0.8") });
    list.clearUselessDevices();
    QCOMPARE(ReceiverListProbe::rows(list),
             (QStringList { "[My devices]", "*Hall", "[Available devices]", "Annex", "Lab", "Zoo" }));
    // The pointer is kept across the cleanup on purpose: the checks below need the very same
    // widget, still spinning.
    DeviceItemWidget *lab = rowOf(list, "Lab");
    clickRow(lab);
    QVERIFY(showsSpinner(lab));

    list.updateAvailableDevices({ device("Lab", "L", "10.0.0.7"), device("Zoo", "Z", "10.0.0.8") });
    list.clearUselessDevices();
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[Available devices]", "Lab", "Zoo" }));
    // Titles count as items. Six items lose "My devices", Hall and Annex, which leaves three and
    // moves Lab from index 4 to index 1. Removing by positions taken before the title went would
    // hit the wrong rows.
    QCOMPARE(list.count(), 3);
    // Compares widgets, not names: the cleanup must take out the neighbours and leave this row in
    // place, since a rebuilt row would have lost its spinner.
    QCOMPARE(rowOf(list, "Lab"), lab);
    // The reset must still find the clicked row although its position has changed.
    list.resetLoadingUi();
    QVERIFY(!showsSpinner(lab));

    // Both sections build on from there.
    list.updateAvailableDevices({ device("Hall", "H", "10.0.0.5"), device("Kiosk", "K", "10.0.0.9") });
    // Hall brings its title back to the top, and Kiosk is sorted in before the rows that survived.
    QCOMPARE(ReceiverListProbe::rows(list),
             (QStringList { "[My devices]", "*Hall", "[Available devices]", "Kiosk", "Lab", "Zoo" }));
}

void TestReceiverList::removingFromHistoryMovesReceiverToAvailable()
{
    setHistory({ "H", "K" });
    CorvaneDeviceListView list(nullptr);
    const auto found = batch({ answer("Hall", "H"), answer("Kiosk", "K"), answer("Annex", "A") });
    list.updateAvailableDevices(found);

    auto *row = rowOf(list, "Hall");
    // Clicks the row's own button. The row is moved to the other section by this, so the pointer
    // is not used again afterwards.
    QTest::mouseClick(row->findChild<QWidget *>(QStringLiteral("btn_remove")), Qt::LeftButton);
    QCOMPARE(ReceiverListProbe::rows(list),
             (QStringList { "[My devices]", "*Kiosk", "[Available devices]", "Annex", "Hall" }));
    QVERIFY(!HistoryConnectDataHelper::instance()->isInHistory("H"));
    // The receiver has to leave the stored setting as well as the helper's memory, or it would be
    // remembered again from there.
    QVERIFY(!readSetting("/other/historyConnectData").contains("Hall"));

    // The same receivers answer once more: Hall must stay among the available ones and not slip
    // back or appear twice.
    list.updateAvailableDevices(found);
    QCOMPARE(ReceiverListProbe::rows(list),
             (QStringList { "[My devices]", "*Kiosk", "[Available devices]", "Annex", "Hall" }));

    // The last one of the section takes the title with it.
    QTest::mouseClick(rowOf(list, "Kiosk")->findChild<QWidget *>(QStringLiteral("btn_remove")), Qt::LeftButton);
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[Available devices]", "Annex", "Hall", "Kiosk" }));
}

void TestReceiverList::clickAsksForConnectionAndResetStopsTheSpinner()
{
    setHistory({ "H" });
    // Captures from before the first click, because the counts at the end cover the whole test.
    LogCapture log;
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices({ device("Hall", "H", "10.0.0.5"), device("Lab", "L", "10.0.0.6") });
    QSignalSpy history(&list, &CorvaneDeviceListView::signalConnectHistoryDevice);
    QSignalSpy normal(&list, &CorvaneDeviceListView::signalConnectNormalDevice);

    DeviceItemWidget *lab = rowOf(list, "Lab");
    // A right click asks for a connection just as a left click does.
    clickRow(lab, Qt::RightButton);
    QCOMPARE(normal.count(), 1);
    // The signal carries address, identifier, serial number and name in that order, which differs
    // from the order device() takes them in.
    QCOMPARE(normal.first(), (QVariantList { "10.0.0.6", "L", "SN", "Lab" }));
    QVERIFY(showsSpinner(lab));
    list.resetLoadingUi();
    QVERIFY(!showsSpinner(lab));
    // The row's own loading flag has to be cleared along with the page it shows.
    QVERIFY(!lab->isLoading());

    DeviceItemWidget *hall = rowOf(list, "Hall");
    clickRow(hall);
    QCOMPARE(history.count(), 1);
    QCOMPARE(history.first(), (QVariantList { "10.0.0.5", "H", "SN", "Hall" }));
    QVERIFY(showsSpinner(hall));
    list.resetLoadingUi();
    QVERIFY(!showsSpinner(hall));

    // The address was cleared: a second reset leaves a newly spinning row alone.
    clickRow(lab);
    list.resetLoadingUi();
    clickRow(hall);
    QVERIFY(showsSpinner(hall));
    list.resetLoadingUi();
    QVERIFY(!showsSpinner(hall));
    QVERIFY(!showsSpinner(lab));
    // No row is loading at this point, so this reset has nothing to do and must not log.
    list.resetLoadingUi();
    QVERIFY(!showsSpinner(hall));

    // Each row was clicked twice and reset twice. A reset that still remembered an old address
    // would push the reset counts above 2.
    QCOMPARE(log.count("Select Normal Device ip \"10.0.0.6\""), 2);
    QCOMPARE(log.count("Select History Device ip \"10.0.0.5\""), 2);
    QCOMPARE(log.count("\"10.0.0.6\" normal reset loading ui"), 2);
    QCOMPARE(log.count("\"10.0.0.5\" history reset loading ui"), 2);
}

void TestReceiverList::clearAllEmptiesTheList()
{
    setHistory({ "H" });
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices(batch({ answer("Hall", "H"), answer("Lab", "L") }));
    QVERIFY(!list.isEmpty());
    list.clearAll();
    QVERIFY(list.isEmpty());
    // Titles come back with the next receivers.
    list.updateAvailableDevices(batch({ answer("Lab", "L") }));
    // Hall must not come back with Lab: clearing drops the receivers held by the list, not just
    // the rows on display.
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[Available devices]", "Lab" }));
}

void TestReceiverList::findDeviceByIpSearchesBothSections()
{
    setHistory({ "H" });
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices({ device("Hall", "H", "10.0.0.5"), device("Lab", "L", "10.0.0.6") });
    // One variable takes the result of both successful lookups, so the name check after each
    // proves that the second lookup overwrote the first.
    receiver_device found;
    QVERIFY(list.findDeviceByIp("10.0.0.6", found));
    QCOMPARE(found.name, QStringLiteral("Lab"));
    QVERIFY(list.findDeviceByIp("10.0.0.5", found));
    QCOMPARE(found.name, QStringLiteral("Hall"));
    QVERIFY(!list.findDeviceByIp("10.0.0.99", found));
}

// The available section stops growing at 256 receivers. Real takes one place, so 255 of the 400
// made-up ones fit and 400 - 255 = 145 are refused, reported in one log line for the whole batch
// and not one line each.
void TestReceiverList::floodOfMadeUpReceiversIsNotListedWithoutEnd()
{
    setHistory({ "H" });
    LogCapture log;
    CorvaneDeviceListView list(nullptr);
    list.updateAvailableDevices(batch({ answer("Real", "R") }));
    QList<QByteArray> flood;
    // The number is padded to three digits, as in "Fake 007", so that sorting by name gives the
    // same order as counting.
    for (int i = 0; i < 400; ++i)
        flood << answer(QStringLiteral("Fake %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("F%1").arg(i));
    list.updateAvailableDevices(batch(flood));
    QCOMPARE(list.availableDevices().size(), 256);
    QCOMPARE(log.count("list full, receivers not listed: 145"), 1);

    // Receivers already listed, and remembered ones, still come through.
    list.updateAvailableDevices(batch({ answer("Hall", "H"), answer("Real", "R"), answer("Fake 999", "F999") }));
    // Hall goes to the history section, which a full available section does not block. Fake 999 is
    // new and not remembered, so it is turned away and the size checked below stays 256.
    QCOMPARE(list.historyDevices().size(), 1);
    QVERIFY(list.availableDevices().contains(device("Real", "R")));
    QCOMPARE(list.availableDevices().size(), 256);
    // Closes the period in which the made-up receivers answered. Without it they would still count
    // as seen at the cleanup below and stay.
    list.clearUselessDevices();
    // A period with only the real ones leaves only them.
    list.updateAvailableDevices(batch({ answer("Hall", "H"), answer("Real", "R") }));
    list.clearUselessDevices();
    QCOMPARE(ReceiverListProbe::rows(list), (QStringList { "[My devices]", "*Hall", "[Available devices]", "Real" }));
}

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file; without it the meta-object code is missing at link
// time.
QTEST_MAIN(TestReceiverList)
#include "test_receiver_list.moc"
