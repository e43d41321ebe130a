/*
 * Checks the conversions between receiver addresses and pin codes in both directions. The helpers
 * below build codes by arithmetic of their own, so the decoders are checked against values that
 * the encoder under test has not produced; only the last test feeds the encoder's output back into
 * the decoder. Six-digit codes carry just the last two octets and need a local address for the
 * rest, while eight-letter codes carry the whole address.
 */
#include "PinCodeAddress.h"
#include "TestEnv.h"

#include <QtTest>

using namespace PinCodeConstants;

namespace {

constexpr qint64 kTwoTo32 = qint64(1) << 32;

// Writes the value in base 26 with A as 0, last letter first, so 27 becomes AAAAAABB. The value
// must lie from 0 to 26^8 - 1, as eight letters hold no more.
QString letterCodeOfValue(qint64 value)
{
    QString code(8, QLatin1Char('A'));
    for (int i = 7; i >= 0; --i) {
        code[i] = QLatin1Char(char('A' + value % 26));
        value /= 26;
    }
    return code;
}

// The host part is taken from the complement: 10 and 2 give 10 * 256 + 2 = 2562 to subtract. Zeros
// on the left keep the code six characters long, the length that marks a digit code.
QString digitCodeOfHost(int third, int fourth)
{
    return QString::number(kDigitCodeComplement - (third * 256 + fourth)).rightJustified(6, QLatin1Char('0'));
}

QString dotted(quint32 value)
{
    return QStringLiteral("%1.%2.%3.%4").arg(value >> 24).arg((value >> 16) & 255).arg((value >> 8) & 255).arg(value & 255);
}

} // namespace

class TestPinCodeAddress : public QObject {
    Q_OBJECT
private slots:
    void characterTests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<bool>("letters");
        QTest::newRow("empty") << QString() << true << true;
        QTest::newRow("digits") << "0123456789" << true << false;
        QTest::newRow("letters") << "abcXYZ" << false << true;
        // The bracket, underscore and backtick lie between Z and a in ASCII, so a single range
        // test from A to z would let them through.
        QTest::newRow("bracket") << "ABC[" << false << false;
        QTest::newRow("underscore") << "AB_C" << false << false;
        QTest::newRow("backtick") << "AB`C" << false << false;
        QTest::newRow("accented") << QString::fromUtf8("ABCDEFG\xc3\xa9") << false << false;
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("12345\xd9\xa3") << false << false;
    }
    void characterTests()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QFETCH(bool, letters);
        QCOMPARE(isAllDigits(text), digits);
        QCOMPARE(isAllLetters(text), letters);
    }

    void pinCodeToIp_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("localIp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("six digits") << digitCodeOfHost(10, 2) << "192.168.1.23" << "192.168.10.2";
        QTest::newRow("six digits, other net") << digitCodeOfHost(7, 9) << "10.0.5.3" << "10.0.7.9";
        QTest::newRow("no local address") << digitCodeOfHost(10, 2) << "" << "";
        QTest::newRow("short local address") << digitCodeOfHost(10, 2) << "10.0.5" << "";
        QTest::newRow("five digits") << "12345" << "192.168.1.23" << "";
        QTest::newRow("seven letters") << "ABCDEFG" << "192.168.1.23" << "";
        QTest::newRow("mixed") << "12345A" << "192.168.1.23" << "";
        // A code above the complement names negative octets: unusable, so no address.
        QTest::newRow("above complement") << QString::number(kDigitCodeComplement + 1) << "192.168.1.23" << "";
        QTest::newRow("eight letters") << letterCodeOfValue(48 * kTwoTo32 - kLetterCodeOffset - 0x0A000207)
                                       << "" << "10.0.2.7";
    }
    void pinCodeToIp()
    {
        QFETCH(QString, code);
        QFETCH(QString, localIp);
        QFETCH(QString, expected);
        // The leading :: reaches the tested function, which this slot of the same name hides.
        QCOMPARE(::pinCodeToIp(code, localIp), expected);
    }

    void digitHostPartWrapsAndGoesNegative()
    {
        const int n = kDigitCodeComplement - 300;
        QCOMPARE(digitCodeToHostPart(QString::number(n)), QStringLiteral("1.44"));
        // 65536 is 256 * 256, so the difference grows to 65836 = 257 * 256 + 44 and the third
        // octet wraps from 257 to 1.
        QCOMPARE(digitCodeToHostPart(QString::number(n - 65536)), QStringLiteral("1.44"));
        QCOMPARE(digitCodeToHostPart(QString::number(kDigitCodeComplement + 257)), QStringLiteral("-1.-1"));
        QCOMPARE(digitCodeToHostPart(QStringLiteral("12a456")), QStringLiteral("0.0"));
    }

    void letterCodesCoverEveryAddress_data()
    {
        QTest::addColumn<quint32>("address");
        QTest::newRow("zero") << 0u;
        QTest::newRow("private") << 0xC0A80114u;
        QTest::newRow("top") << 0xFFFFFFFFu;
    }
    void letterCodesCoverEveryAddress()
    {
        QFETCH(quint32, address);
        // 48 * 2^32 = 206158430208 is the last multiple of 2^32 below 26^8 = 208827064576, which
        // leaves room to subtract even the top address and still fit eight letters.
        const qint64 value = 48 * kTwoTo32 - kLetterCodeOffset - address;
        QCOMPARE(letterCodeToIp(letterCodeOfValue(value)), dotted(address));
        // Codes a multiple of 2^32 apart name the same receiver.
        QCOMPARE(letterCodeToIp(letterCodeOfValue(value - 5 * kTwoTo32)), dotted(address));
    }

    void letterEncoderRoundTrips()
    {
        const QStringList addresses { "192.168.1.20", "10.0.0.1", "172.16.254.3" };
        for (const QString &ip : addresses) {
            const QString code = ipToPinCode(ip, true);
            QCOMPARE(code.size(), 8);
            QVERIFY(isAllLetters(code));
            QCOMPARE(letterCodeToIp(code), ip);
        }
        QCOMPARE(ipToPinCode(QStringLiteral("192.168.1.20"), false), QString());
        QCOMPARE(ipToLetterCode(QStringLiteral("1.2.3")), QString());
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    TestPinCodeAddress test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pincode_address.moc"
