/*
 * Pins the byte layout of the mirror packet header and the two helpers used with it, the timestamp
 * conversion and the start code search. The header is written and read back, so both directions
 * have to agree on the same bytes. The helpers are checked against tables of exact results, edge
 * values included.
 */
#include "MirrorPacketHeader.h"
#include "TestEnv.h"

#include <QtTest>

class TestMirrorPacketHeader : public QObject {
    Q_OBJECT
private slots:
    void headerBytes()
    {
        MirrorPacketHeader header;
        header.payloadLength = 0x01020304;
        header.payloadType = MirrorPacketHeader::kFrame;
        header.timestamp = 0x1122334455667788ull;
        const QByteArray bytes = header.toBytes();
        QCOMPARE(bytes.size(), 128);
        // Little-endian fields: four bytes of length, two of type, two zero bytes, eight of
        // timestamp. The distinct digits in length and timestamp expose a wrong byte order.
        QCOMPARE(bytes.left(16), QByteArray::fromHex("04030201" "0101" "0000" "8877665544332211"));
        QCOMPARE(bytes.mid(16), QByteArray(112, '\0'));
        const auto back = MirrorPacketHeader::fromBytes(bytes);
        QVERIFY(back);
        QCOMPARE(back->payloadLength, header.payloadLength);
        QCOMPARE(back->payloadType, header.payloadType);
        QCOMPARE(back->timestamp, header.timestamp);
        // One byte short of a full header has to be refused.
        QVERIFY(!MirrorPacketHeader::fromBytes(bytes.left(127)));
    }

    void timestamp_data()
    {
        QTest::addColumn<quint32>("tickMs");
        QTest::addColumn<quint32>("seconds");
        QTest::addColumn<quint32>("fraction");
        // The fraction counts units of 1/2^32 second and is cut, not rounded: 0.567 * 2^32 is
        // about 2435246456.8.
        QTest::newRow("1234567 ms") << 1234567u << 1234u << 2435246456u;
        QTest::newRow("whole second") << 5000u << 5u << 0u;
        QTest::newRow("largest tick") << 0xFFFFFFFFu << 4294967u << 1267015352u;
    }
    void timestamp()
    {
        QFETCH(quint32, tickMs);
        QFETCH(quint32, seconds);
        QFETCH(quint32, fraction);
        const uint64_t stamp = mirrorTimestamp(tickMs);
        QCOMPARE(quint32(stamp >> 32), seconds);
        QCOMPARE(quint32(stamp), fraction);
    }

    void startCode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("index");
        QTest::newRow("at start") << QByteArray::fromHex("0000000167aa") << 0;
        QTest::newRow("after prefix") << QByteArray::fromHex("ff000000016588") << 1;
        QTest::newRow("three-byte code only") << QByteArray::fromHex("0000016588ff") << -1;
        // The code itself is complete at index 1, but no byte follows it, so it does not count.
        QTest::newRow("too close to the end") << QByteArray::fromHex("ff00000001") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void startCode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, index);
        QCOMPARE(findStartCode(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size()), index);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestMirrorPacketHeader test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mirror_packet_header.moc"
