/*
 * Checks how the connection history is kept in one setting: records joined by '^', each with
 * identifier, address, name and time joined by '&'. The store is a single object shared by all the
 * tests, so each test starts with storeReading(), which writes a text to the setting and makes the
 * store load it in place of what the test before left. The tests then add or remove records and
 * look at both sides, the records in memory through records() or macs() and the saved text through
 * stored().
 */
#include "HistoryConnectDataHelper.h"
#include "Settings.h"

#include <QTest>

namespace {

const QString kKey = QStringLiteral("/other/historyConnectData");

// The store as it reads a stored text at start-up.
HistoryConnectDataHelper *storeReading(const QString &text)
{
    // The text must be saved before reloadHistory(), which reads it back from the setting.
    saveSetting(kKey, text);
    auto *store = HistoryConnectDataHelper::instance();
    store->reloadHistory();
    return store;
}

QString stored()
{
    // The fallback tells an absent setting from one that holds an empty text.
    return readSetting(kKey, QStringLiteral("<missing>"));
}

// Keeps the order of the records, oldest first, which the tests on moving and dropping records
// depend on.
QStringList macs(const HistoryConnectDataHelper *store)
{
    QStringList out;
    for (const HistoryRecord &record : store->records())
        out << record.mac;
    return out;
}

QString storedRecords(int count, int firstId = 0)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("id%1&10.0.0.%1&Room %1&%2").arg(firstId + i).arg(1000 + i);
    return parts.join(QLatin1Char('^'));
}

} // namespace

class TestHistoryStore : public QObject {
    Q_OBJECT
private slots:
    void namesWithSeparatorsComeBackWhole_data();
    void namesWithSeparatorsComeBackWhole();
    void storedTextsWithoutEscapesReadAsBefore_data();
    void storedTextsWithoutEscapesReadAsBefore();
    void storedFormOfOneRecordAndOfNone();
    void reconnectMovesRecordToTheEnd();
    void eleventhReceiverPushesOutTheOldest();
    void loadedListIsNotCappedButShrinksByOnePerAddition();
    void emptyIdentifierIsNeverInHistory();
    void removeForgetsEveryRecordAndAlwaysRewrites();
};

void TestHistoryStore::namesWithSeparatorsComeBackWhole_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("name");
    QTest::newRow("ampersand") << "AA:BB" << "192.168.1.5" << "Tom & Jerry";
    QTest::newRow("caret") << "AA:BC" << "192.168.1.6" << "Room ^2";
    QTest::newRow("both, in the identifier too") << "x&y^z" << "10.0.0.1" << "&^&^";
    QTest::newRow("percent") << "AA:BD" << "10.0.0.2" << "100% Room";
    // Text that already looks like an escape must come back as typed. If the percent sign were not
    // protected on writing, "%26" would be read back as "&".
    QTest::newRow("escape-like text") << "AA:BE" << "10.0.0.3" << "Lab %26 %5E %25 %5e";
    QTest::newRow("lone percent at the end") << "AA:BF" << "10.0.0.4" << "Room %";
    QTest::newRow("chinese") << "AA:C0" << "10.0.0.5" << QStringLiteral("会议室&一号");
}

// The tested record sits between two plain ones, so a separator that got through unescaped would
// split it or shift its fields, and the list of identifiers would no longer match.
void TestHistoryStore::namesWithSeparatorsComeBackWhole()
{
    QFETCH(QString, mac);
    QFETCH(QString, ip);
    QFETCH(QString, name);
    auto *store = storeReading(QStringLiteral("first&10.9.9.9&Plain&5"));
    store->addHistoryDevice(mac, ip, name);
    store->addHistoryDevice(QStringLiteral("last"), QStringLiteral("10.9.9.8"), QStringLiteral("After"));

    // Reads the saved text again, so the checks below see what was written and parsed, not the
    // records left in memory.
    store->reloadHistory();
    QCOMPARE(macs(store), (QStringList { "first", mac, "last" }));
    const HistoryRecord &record = store->records().at(1);
    QCOMPARE(record.ip, ip);
    QCOMPARE(record.name, name);
    QVERIFY(record.time > 0);
    QVERIFY(store->isInHistory(mac));
    QCOMPARE(store->records().at(2).name, QStringLiteral("After"));
}

void TestHistoryStore::storedTextsWithoutEscapesReadAsBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // mac|ip|name|time per record
    QTest::newRow("empty") << "" << QStringList {};
    QTest::newRow("two records")
        << "AA:01&192.168.0.10&Room 1&1700000000000^AA:02&192.168.0.11&Room 2&1700000000001"
        << QStringList { "AA:01|192.168.0.10|Room 1|1700000000000", "AA:02|192.168.0.11|Room 2|1700000000001" };
    // A percent sign that starts no escape stays as it is, here before a space, before "zz" and
    // before a single digit.
    QTest::newRow("percent signs kept as written")
        << "AA:03&10.0.0.1&50% off&7^AA:04&10.0.0.2&%zz%4&8"
        << QStringList { "AA:03|10.0.0.1|50% off|7", "AA:04|10.0.0.2|%zz%4|8" };
    // The text splits into three parts: one with two fields, an empty one and a full one. Just the
    // full one becomes a record.
    QTest::newRow("short part skipped, rest read") << "broken&1.1.1.1^^AA:05&10.0.0.3&Lab&9"
                                                   << QStringList { "AA:05|10.0.0.3|Lab|9" };
    QTest::newRow("time not a number") << "AA:06&10.0.0.4&Hall&soon" << QStringList { "AA:06|10.0.0.4|Hall|0" };
    QTest::newRow("extra fields ignored") << "AA:07&10.0.0.5&Hall&12&more&fields"
                                          << QStringList { "AA:07|10.0.0.5|Hall|12" };
    // Loading neither rejects an empty identifier nor merges records that share one.
    QTest::newRow("empty fields and duplicates kept") << "&&&1^&&&2" << QStringList { "|||1", "|||2" };
}

void TestHistoryStore::storedTextsWithoutEscapesReadAsBefore()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const auto *store = storeReading(text);
    QStringList actual;
    for (const HistoryRecord &record : store->records())
        actual << QStringList { record.mac, record.ip, record.name, QString::number(record.time) }.join('|');
    QCOMPARE(actual, expected);
}

// A single record is saved without any '^', and its fourth field is the same time that the record
// holds in memory.
void TestHistoryStore::storedFormOfOneRecordAndOfNone()
{
    auto *store = storeReading(QString());
    store->addHistoryDevice(QStringLiteral("AA:01"), QStringLiteral("192.168.0.10"), QStringLiteral("Room 1"));
    const QString text = stored();
    QVERIFY(!text.contains('^'));
    const QStringList fields = text.split('&');
    QCOMPARE(fields.mid(0, 3), (QStringList { "AA:01", "192.168.0.10", "Room 1" }));
    QCOMPARE(fields.at(3), QString::number(store->records().at(0).time));

    // The identifier alone finds the record, as the address and name given here are empty. The
    // setting then holds an empty text and is not deleted, or stored() would return its fallback.
    store->removeHistoryDevice(QStringLiteral("AA:01"), QString(), QString());
    QCOMPARE(stored(), QString());
}

void TestHistoryStore::reconnectMovesRecordToTheEnd()
{
    auto *store = storeReading(QStringLiteral("AA:01&10.0.0.1&Old name&5^AA:02&10.0.0.2&Other&6"));
    store->addHistoryDevice(QStringLiteral("AA:01"), QStringLiteral("10.0.0.9"), QStringLiteral("New name"));
    QCOMPARE(macs(store), (QStringList { "AA:02", "AA:01" }));
    const HistoryRecord &moved = store->records().last();
    QCOMPARE(moved.ip, QStringLiteral("10.0.0.9"));
    QCOMPARE(moved.name, QStringLiteral("New name"));
    // 6 is the latest time in the loaded text, so a larger one shows that the record was stamped
    // anew.
    QVERIFY(moved.time > 6);
}

void TestHistoryStore::eleventhReceiverPushesOutTheOldest()
{
    auto *store = storeReading(QString());
    // Adds id0 to id10. The eleventh addition drops id0, which leaves ten records with nine
    // separators between them.
    for (int i = 0; i < 11; ++i)
        store->addHistoryDevice(QStringLiteral("id%1").arg(i), QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("R"));
    QCOMPARE(store->records().size(), 10);
    QCOMPARE(store->records().first().mac, QStringLiteral("id1"));
    QCOMPARE(store->records().last().mac, QStringLiteral("id10"));
    QCOMPARE(stored().count('^'), 9);
}

// An addition drops one record at most. The 12 loaded records become 13 with the new one, then id0
// goes and 12 are left, still above the ten that additions alone can reach.
void TestHistoryStore::loadedListIsNotCappedButShrinksByOnePerAddition()
{
    auto *store = storeReading(storedRecords(12));
    QCOMPARE(store->records().size(), 12);
    store->addHistoryDevice(QStringLiteral("new"), QStringLiteral("10.0.1.1"), QStringLiteral("New"));
    QCOMPARE(store->records().size(), 12);
    QCOMPARE(store->records().first().mac, QStringLiteral("id1"));
    QCOMPARE(store->records().last().mac, QStringLiteral("new"));
}

// The record without an identifier is loaded and counted, yet a lookup with an empty identifier
// finds nothing. Lookups also tell upper from lower case.
void TestHistoryStore::emptyIdentifierIsNeverInHistory()
{
    const auto *store = storeReading(QStringLiteral("&10.0.0.1&No id&5^AA:01&10.0.0.2&Room&6"));
    QCOMPARE(store->records().size(), 2);
    QVERIFY(!store->isInHistory(QString()));
    QVERIFY(store->isInHistory(QStringLiteral("AA:01")));
    QVERIFY(!store->isInHistory(QStringLiteral("aa:01")));
}

void TestHistoryStore::removeForgetsEveryRecordAndAlwaysRewrites()
{
    // Duplicates only come from a stored text; the remove takes every one of them.
    auto *store = storeReading(QStringLiteral("AA:01&10.0.0.1&A&1^AA:02&10.0.0.2&B&2^AA:01&10.0.0.3&A again&3"));
    store->removeHistoryDevice(QStringLiteral("AA:01"), QStringLiteral("ignored"), QStringLiteral("ignored"));
    QCOMPARE(macs(store), QStringList { "AA:02" });
    QCOMPARE(stored(), QStringLiteral("AA:02&10.0.0.2&B&2"));

    // Changes the setting without a reload, so the store still holds just AA:02. Removing an
    // unknown identifier must save that list all the same, which wipes out the added "junk".
    saveSetting(kKey, QStringLiteral("AA:02&10.0.0.2&B&2^junk"));
    store->removeHistoryDevice(QStringLiteral("not stored"), QString(), QString());
    QCOMPARE(macs(store), QStringList { "AA:02" });
    QCOMPARE(stored(), QStringLiteral("AA:02&10.0.0.2&B&2"));
}

// The store needs no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "test_history_store.moc"
