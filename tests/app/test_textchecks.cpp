/*
 * Pins down three text checks with tables of input and expected result. Two of them look for IPv4
 * addresses and differ on purpose: one accepts an address found anywhere in the text, the other
 * demands that the text is nothing else. Several inputs appear in both tables to show the
 * difference. The third reads a hexadecimal number and tests a single bit.
 */
#include "TestEnv.h"
#include "TextChecks.h"

#include <QtTest>

class TestTextChecks : public QObject {
    Q_OBJECT
private slots:
    void ipv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("address");
        QTest::newRow("private") << "192.168.1.20" << true;
        QTest::newRow("ten net") << "10.0.0.1" << true;
        QTest::newRow("three numbers") << "1.2.3" << false;
        // Digits without dots are not enough, however many there are.
        QTest::newRow("digits only") << "123456" << false;
        QTest::newRow("empty") << "" << false;
        // The search is not anchored: an address anywhere inside the text counts.
        QTest::newRow("256 holds 56.1.1.1") << "256.1.1.1" << true;
        QTest::newRow("2000 holds 200") << "192.168.1.2000" << true;
        QTest::newRow("surrounded") << "x10.0.0.1y" << true;
        QTest::newRow("leading zeros") << "001.002.003.004" << true;
        // The search can start at the second digit, where it finds 001.2.3.4.
        QTest::newRow("four digits hold three") << "0001.2.3.4" << true;
        QTest::newRow("letters between") << "1.2.a.4" << false;
    }
    void ipv4()
    {
        QFETCH(QString, text);
        QFETCH(bool, address);
        QCOMPARE(isIPv4Address(text), address);
    }

    // The whole text must be the address: what goes on a command line is checked this way.
    void dottedIpv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("address");
        QTest::newRow("private") << "192.168.1.20" << true;
        QTest::newRow("all 255") << "255.255.255.255" << true;
        QTest::newRow("zeros") << "0.0.0.0" << true;
        QTest::newRow("256") << "256.1.1.1" << false;
        QTest::newRow("2000") << "192.168.1.2000" << false;
        QTest::newRow("surrounded") << "x10.0.0.1y" << false;
        QTest::newRow("command after") << "10.0.0.1; reboot" << false;
        // Blanks are not trimmed first, so a caller has to pass the bare address.
        QTest::newRow("blank after") << "10.0.0.1 " << false;
        QTest::newRow("three numbers") << "1.2.3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void dottedIpv4()
    {
        QFETCH(QString, text);
        QFETCH(bool, address);
        QCOMPARE(isDottedIPv4Address(text), address);
    }

    void featureBit6_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<bool>("set");
        // The text is hexadecimal: 0x40 is 64, which is bit 6 alone. Read as decimal, 40 would be
        // binary 101000 with bit 6 clear.
        QTest::newRow("40") << "40" << true;
        QTest::newRow("7F") << "7F" << true;
        // 0x3F has bits 0 to 5 set and 0x80 in the next row has bit 7, so the neighbours on both
        // sides must not count.
        QTest::newRow("3F") << "3F" << false;
        QTest::newRow("80") << "80" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zz") << "zz" << false;
        // Bit 6 is set in this number, but it lies above 7FFFFFFF, the largest signed 32-bit
        // value, and is treated like unreadable text.
        QTest::newRow("too large for 32 bits") << "80000040" << false;
        // Higher bits do not disturb the test: 0x100040 is bit 20 plus bit 6.
        QTest::newRow("pro receiver with password") << "100040" << true;
    }
    void featureBit6()
    {
        QFETCH(QString, feature);
        QFETCH(bool, set);
        QCOMPARE(isFeatureBit6Set(feature), set);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestTextChecks test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_textchecks.moc"
