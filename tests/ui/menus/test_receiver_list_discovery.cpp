#include "BoxDiscovery.h"
#include "NetnsBroadcastLink.h"
#include "ReceiverBox.h"
#include "ReceiverListProbe.h"
#include "TestEnv.h"
#include "desktop_mdns.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ReceiverListProbe;

// The list as the main window drives it: real discovery on its own thread, its batches
// queued to the list, three boxes answering on the test's own network.
class TestReceiverListDiscovery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void discoveredBoxesFillBothSectionsAndSilentOnesGo();

private:
    std::vector<std::unique_ptr<ReceiverBox>> m_boxes;
};

void TestReceiverListDiscovery::initTestCase()
{
    QString error;
    if (!NetnsBroadcastLink::setUp(&error))
        QSKIP(qPrintable(QStringLiteral("no broadcast link in the test namespace: ") + error));
    const QList<QByteArray> answers { answer("Room B", "ID-B"), answer("Room A", "ID-A"), answer("Room C", "ID-C") };
    for (int i = 0; i < answers.size(); ++i) {
        auto box = std::make_unique<ReceiverBox>(QHostAddress(QStringLiteral("127.0.0.%1").arg(i + 2)));
        QVERIFY(box->discovery().listen({ NetnsBroadcastLink::broadcastAddress(), QHostAddress::Broadcast }));
        box->discovery().setAnswer(answers.at(i));
        m_boxes.push_back(std::move(box));
    }
}

void TestReceiverListDiscovery::discoveredBoxesFillBothSectionsAndSilentOnesGo()
{
    setHistory({ "ID-B" });
    CorvaneDeviceListView list(nullptr);
    QSignalSpy none(&list, &CorvaneDeviceListView::signalNoDeviceExist);
    desktop_mdns mdns(desktop_mdns::Options { 300 });
    QSignalSpy batches(&mdns, &desktop_mdns::notifyResults);
    connect(&mdns, &desktop_mdns::notifyResults, &list, &CorvaneDeviceListView::updateAvailableDevices);
    mdns.startDiscovery();

    const QStringList all { "[My devices]", "*Room B", "[Available devices]", "Room A", "Room C" };
    QTRY_COMPARE_WITH_TIMEOUT(rows(list), all, 10000);
    QCOMPARE(list.historyDevices().first().ip, QStringLiteral("127.0.0.2"));

    // Room A falls silent: it survives the cleanup of the period it was seen in, not the next.
    m_boxes.at(1)->discovery().setAnswer(QByteArray());
    QTest::qWait(800);
    list.clearUselessDevices();
    QCOMPARE(rows(list), all);
    batches.clear();
    QTRY_VERIFY_WITH_TIMEOUT(batches.count() >= 4, 10000);
    list.clearUselessDevices();
    QCOMPARE(rows(list), (QStringList { "[My devices]", "*Room B", "[Available devices]", "Room C" }));

    // All silent for a whole period: the list empties and says so, at every cleanup.
    for (auto &box : m_boxes)
        box->discovery().setAnswer(QByteArray());
    QTest::qWait(800); // answers already on their way arrive
    list.clearUselessDevices();
    none.clear();
    QTest::qWait(800);
    list.clearUselessDevices();
    QVERIFY(list.isEmpty());
    QCOMPARE(none.count(), 1);
    list.clearUselessDevices();
    QCOMPARE(none.count(), 2);
    mdns.stopDiscovery();
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestReceiverListDiscovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_receiver_list_discovery.moc"
