/*
 * Checks the discovery exchange without opening a socket: the bytes of the query, the parsing of
 * answer datagrams and the plain form of a sender's address. Each slot whose name ends in _data
 * fills a table, and Qt Test runs the slot of the same name without that ending once per row,
 * which fetches its values by column name.
 */
#include "DiscoveryCodec.h"
#include "TestEnv.h"

#include <QHostAddress>
#include <QtTest>

using DiscoveryCodec::AnswerResult;

class TestDiscoveryCodec : public QObject {
    Q_OBJECT
private slots:
    void queryBytes()
    {
        // The query is 50 zero bytes except for byte 15, which holds 13, and bytes 20 to 32, which
        // hold the text. The text is 13 bytes long and replaces 13 bytes, so the length stays 50.
        QByteArray expected(50, '\0');
        expected[15] = 13;
        expected.replace(20, 13, "FindZorvinbox");
        QCOMPARE(DiscoveryCodec::query().toHex(), expected.toHex());
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sn");
        QTest::addColumn<QString>("mac");
        const int record = int(AnswerResult::Record);
        const int ignored = int(AnswerResult::Ignored);
        const int malformed = int(AnswerResult::Malformed);
        // The prefix needs to match only at the start, as Zorvinbox1 shows. With five fields sn is
        // taken from the fifth, with six or more from the sixth.
        QTest::newRow("five fields") << QByteArray("Zorvinbox1:Room A:x:y:sn=ABC") << record << "Room A" << "ABC" << "";
        QTest::newRow("six fields") << QByteArray("Zorvinbox:Hall:a:b:c:sn=XYZ") << record << "Hall" << "XYZ" << "";
        QTest::newRow("seven fields, id") << QByteArray("Zorvinbox:Hall:a:b:c:sn=ABC:id=0011AABBCCDD") << record
                                          << "Hall" << "ABC" << "0011AABBCCDD";
        // The colons inside the id split it as well, so its field is just id=00 and the rest falls
        // into fields of its own.
        QTest::newRow("mac with colons is cut") << QByteArray("Zorvinbox:Hall:a:b:c:sn=ABC:id=00:11:22") << record
                                                << "Hall" << "ABC" << "00";
        QTest::newRow("eight fields, id in field 7") << QByteArray("Zorvinbox:Hall:a:b:c:sn=ABC:x:id=AA") << record
                                                     << "Hall" << "ABC" << "AA";
        QTest::newRow("sn cut at second =") << QByteArray("Zorvinbox:Hall:a:b:c:sn=A=B") << record << "Hall" << "A" << "";
        // The length is given because a plain literal would stop at the zero byte. Parsing must
        // stop there instead: five fields remain, so sn is looked for in the fifth and gives Q.
        QTest::newRow("ends at zero byte") << QByteArray("Zorvinbox:Hall:a:b:sn=Q\0:junk:more", 35) << record
                                           << "Hall" << "Q" << "";
        QTest::newRow("utf-8 name") << QByteArray("Zorvinbox:Salle \xc3\xa9t\xc3\xa9:a:b:sn=1") << record
                                    << QString::fromUtf8("Salle \xc3\xa9t\xc3\xa9") << "1" << "";
        QTest::newRow("lower case prefix") << QByteArray("zorvinbox:Hall:a:b:sn=1") << ignored << "" << "" << "";
        QTest::newRow("four fields") << QByteArray("Zorvinbox:Hall:a:sn=1") << ignored << "" << "" << "";
        // The query starts with a zero byte, so it lacks the prefix and is not taken for an
        // answer.
        QTest::newRow("the query itself") << DiscoveryCodec::query() << ignored << "" << "" << "";
        QTest::newRow("empty") << QByteArray() << ignored << "" << "" << "";
        // Prefix and field count are right here, so the datagram counts as an answer, and the
        // missing = makes it malformed rather than ignored.
        QTest::newRow("sn without =") << QByteArray("Zorvinbox:Hall:a:b:c:snABC") << malformed << "" << "" << "";
        QTest::newRow("five fields, sn without =") << QByteArray("Zorvinbox:Hall:a:b:snABC") << malformed << "" << ""
                                                   << "";
        QTest::newRow("invalid utf-8") << QByteArray("Zorvinbox:\xff\xfe:a:b:sn=1") << record
                                       << QString::fromUtf8("\xff\xfe") << "1" << "";
    }
    void answers()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(int, result);
        receiver_device record;
        QCOMPARE(int(DiscoveryCodec::parseAnswer(datagram, QStringLiteral("10.1.2.3"), &record)), result);
        if (result != int(AnswerResult::Record)) {
            // A refused datagram must leave the caller's record in its default state.
            QCOMPARE(record, receiver_device());
            return;
        }
        QFETCH(QString, name);
        QFETCH(QString, sn);
        QFETCH(QString, mac);
        // The record is built in the order name, ip, mac, sn, while the table lists sn before mac.
        QCOMPARE(record, (receiver_device { name, QStringLiteral("10.1.2.3"), mac, sn }));
    }

    void oversizeAnswerIsBounded()
    {
        // One datagram carries at most 64 KiB; a huge answer is read whole but only once.
        QByteArray datagram("Zorvinbox:");
        // The datagram comes to 10 + 65000 + 9 = 65019 bytes in five fields.
        datagram += QByteArray(65000, 'n') + ":a:b:sn=1";
        receiver_device record;
        QCOMPARE(DiscoveryCodec::parseAnswer(datagram, QStringLiteral("1.2.3.4"), &record), AnswerResult::Record);
        QCOMPARE(record.name.size(), 65000);
    }

    void senderAddress_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("ip");
        QTest::newRow("ipv4") << "192.168.1.7" << "192.168.1.7";
        // A dual-stack socket reports IPv4 peers in this mapped form, which must give the same
        // text as the plain address.
        QTest::newRow("mapped") << "::ffff:192.168.1.7" << "192.168.1.7";
    }
    void senderAddress()
    {
        QFETCH(QString, sender);
        QFETCH(QString, ip);
        QCOMPARE(DiscoveryCodec::plainSenderIp(QHostAddress(sender)), ip);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    TestDiscoveryCodec test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_discovery_codec.moc"
