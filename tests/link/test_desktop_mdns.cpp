/*
 * Tests receiver discovery over a broadcast link set up inside a test network namespace. The
 * discovery object sends queries to the broadcast addresses, one shared box answers them, and the
 * parsed answers come back as batches of records in a signal. The box is opened once for the whole
 * class and reset before each test. The tests follow the query addresses, bad answers, pausing,
 * the default period and delivery to two listeners.
 */
#include "BoxDiscovery.h"
#include "DiscoveryCodec.h"
#include "NetnsBroadcastLink.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "desktop_mdns.h"

#include <QtTest>

#include <memory>

namespace {

// A set is used because the order in which the addresses are queried does not matter to the tests.
QSet<QString> destinations(const QList<BoxDiscovery::Query> &queries)
{
    QSet<QString> result;
    for (const auto &query : queries)
        result.insert(query.destination.toString());
    return result;
}

} // namespace

class TestDesktopMdns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString error;
        // A skip in initTestCase() skips the whole class, so a machine without such a link reports
        // skipped tests and not failures. The link must exist before the box can listen on its
        // broadcast address.
        if (!NetnsBroadcastLink::setUp(&error))
            QSKIP(qPrintable(QStringLiteral("no broadcast link in the test namespace: ") + error));
        QVERIFY(m_box.discovery().listen({ NetnsBroadcastLink::broadcastAddress(), QHostAddress::Broadcast }));
    }

    // Queries recorded in one test would upset the counts of the next, and an answer left in place
    // would raise results where none are expected.
    void init()
    {
        m_box.discovery().clearQueries();
        m_box.discovery().setAnswer(QByteArray());
    }

    void firstPassQueriesEveryBroadcastAddressAndReadsAnswers()
    {
        m_box.discovery().setAnswer("Zorvinbox:Room 7:a:b:c:sn=SN7:id=MAC7");
        desktop_mdns mdns(desktop_mdns::Options { 300 });
        QSignalSpy results(&mdns, &desktop_mdns::notifyResults);
        mdns.startDiscovery();
        // Counted, not waited for: the answer may be handed on before a wait would begin.
        QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 3000);
        const auto batch = results.first().first().value<QList<receiver_device>>();
        // The box answers the query on each broadcast address; records are not merged.
        QVERIFY(!batch.isEmpty());
        // The receiver's address does not appear in the answer text, yet the record holds
        // 127.0.0.2. The name, the sn value and the id value come from the text.
        for (const receiver_device &record : batch)
            QCOMPARE(record, (receiver_device { "Room 7", "127.0.0.2", "MAC7", "SN7" }));

        const auto queries = m_box.discovery().queries();
        QVERIFY(queries.size() >= 2);
        // The first two queries must go to different addresses; two to the same one would leave a
        // single entry in the set.
        QCOMPARE(destinations(queries.mid(0, 2)), (QSet<QString> { "255.255.255.255", "127.100.0.255" }));
        for (const auto &query : queries) {
            QCOMPARE(query.bytes, DiscoveryCodec::query());
            QCOMPARE(query.sender, NetnsBroadcastLink::pcAddress());
        }
        mdns.stopDiscovery();
    }

    void malformedAndForeignAnswersRaiseNothing()
    {
        desktop_mdns mdns(desktop_mdns::Options { 300 });
        QSignalSpy results(&mdns, &desktop_mdns::notifyResults);
        mdns.startDiscovery();
        // A query seen at the box shows that discovery is running before the bad datagrams are
        // sent.
        QTRY_VERIFY(!m_box.discovery().queries().isEmpty());
        // The bad answers are an sn without its equals sign, a prefix in lower case, one with no
        // sn field, 2000 bytes of 0xFF and an empty datagram. With 200 rounds that makes 1000
        // datagrams.
        const QList<QByteArray> garbage { "Zorvinbox:Hall:a:b:snX", "zorvinbox:Hall:a:b:sn=1", "Zorvinbox:a:b:c",
            QByteArray(2000, '\xff'), QByteArray() };
        for (int round = 0; round < 200; ++round) {
            for (const QByteArray &datagram : garbage)
                m_box.discovery().sendAnswer(datagram, NetnsBroadcastLink::pcAddress());
        }
        // wait() returns false when no signal came in 800 ms, and it runs the event loop meanwhile
        // so that one could arrive.
        QVERIFY(!results.wait(800));
        QVERIFY(results.isEmpty());
        // The flood left the loop healthy: a good answer still comes through.
        m_box.discovery().sendAnswer("Zorvinbox:Hall:a:b:sn=1", NetnsBroadcastLink::pcAddress());
        QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 2000);
        QCOMPARE(results.last().first().value<QList<receiver_device>>().first().sn, QStringLiteral("1"));
    }

    void pauseStopsQueriesAndResumeQueriesAtOnce()
    {
        desktop_mdns mdns(desktop_mdns::Options { 300 });
        mdns.startDiscovery();
        QTRY_VERIFY(!m_box.discovery().queries().isEmpty());
        mdns.setPaused(true);
        // A query may be under way when the pause is set. It gets time to reach the box before the
        // list is cleared, so that it is not counted below.
        QTest::qWait(150);
        m_box.discovery().clearQueries();
        // 900 ms cover three periods of 300 ms, in which an unpaused discovery would have sent
        // queries.
        QTest::qWait(900);
        QCOMPARE(m_box.discovery().queries().size(), 0);

        QElapsedTimer resumed;
        resumed.start();
        mdns.setPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT(!m_box.discovery().queries().isEmpty(), 2000);
        // 250 ms is less than the period of 300 ms, so the query must come from resuming and not
        // from waiting out a full period.
        QVERIFY(resumed.elapsed() < 250);
        mdns.stopDiscovery();
    }

    void realQueryPeriodIsAboutFourSeconds()
    {
        desktop_mdns mdns;
        mdns.startDiscovery();
        // One pass sends two queries, one to each broadcast address. Timing starts when the first
        // pass is complete and ends when the second has raised the count to 4.
        QTRY_COMPARE(m_box.discovery().queries().size(), 2);
        QElapsedTimer elapsed;
        elapsed.start();
        QTRY_COMPARE_WITH_TIMEOUT(m_box.discovery().queries().size(), 4, 6000);
        QVERIFY2(elapsed.elapsed() > 3800 && elapsed.elapsed() < 4800, qPrintable(QString::number(elapsed.elapsed())));
        mdns.stopDiscovery();
    }

    void twoReceiversEachGetTheirOwnBatch()
    {
        m_box.discovery().setAnswer("Zorvinbox:Room 7:a:b:sn=SN7");
        desktop_mdns mdns(desktop_mdns::Options { 300 });
        QList<receiver_device> first;
        QList<receiver_device> second;
        // The lambdas write to the lists by reference. The context objects are declared after the
        // lists and so destroyed before them, which ends the connections while the lists still
        // exist.
        QObject a;
        QObject b;
        connect(&mdns, &desktop_mdns::notifyResults, &a, [&](QList<receiver_device> devices) { first = devices; });
        connect(&mdns, &desktop_mdns::notifyResults, &b, [&](QList<receiver_device> devices) { second = devices; });
        mdns.startDiscovery();
        QTRY_VERIFY(!first.isEmpty() && !second.isEmpty());
        QCOMPARE(first, second);
        mdns.stopDiscovery();
    }

private:
    // Shared by all tests because its sockets are opened once, in initTestCase().
    ReceiverBox m_box;
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDesktopMdns test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_mdns.moc"
