/*
 * Converts PIN codes to IPv4 addresses and back by subtracting from fixed numbers, so the decoder
 * repeats the encoder's subtraction to undo it. pinCodeToIp checks length and characters, then
 * hands the text to letterCodeToIp or digitCodeToHostPart, which rely on that check.
 */
#include "PinCodeAddress.h"

#include "QsLog.h"

#include <QDebug>
#include <QStringList>
#include <QTime>

#include <cstdlib>

namespace {

constexpr qint64 kTwoTo32 = qint64(1) << 32;
constexpr qint64 kLetterBase = 26;
constexpr int kLetterCodeLength = 8;
constexpr int kDigitCodeLength = 6;

// Works on UTF-8 bytes: a letter outside ASCII becomes bytes of 0x80 and up, which neither range
// admits. Empty text passes, so the callers check the length as well.
bool allBytesIn(const QString &text, bool (*admitted)(char))
{
    const QByteArray bytes = text.toUtf8();
    for (char byte : bytes) {
        if (!admitted(byte))
            return false;
    }
    return true;
}

} // namespace

bool isAllDigits(const QString &text)
{
    return allBytesIn(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool isAllLetters(const QString &text)
{
    return allBytesIn(text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

QString digitCodeToHostPart(const QString &code)
{
    bool ok = false;
    const qint32 n = code.toInt(&ok, 10);
    if (!ok) {
        QLOG_DEBUG() << "the pincode is unable,pincode::" << code;
        return QStringLiteral("0.0");
    }
    // For code 837004 the difference is 257, which splits into third octet 1 and fourth octet 1.
    // The remainder by 65536 drops what lies above those two octets: 000000 leaves 50829, giving
    // 198 and 141.
    const qint32 v = PinCodeConstants::kDigitCodeComplement - n;
    const qint32 third = (v % 65536) / 256;
    const qint32 fourth = v % 256;
    return QString::number(third) + QLatin1Char('.') + QString::number(fourth);
}

QString letterCodeToIp(const QString &code)
{
    qint64 s = 0;
    for (int i = 0; i < kLetterCodeLength && i < code.size(); ++i)
        s = s * kLetterBase + (code.at(i).toUpper().unicode() - 'A');
    // The encoder made s = m * 2^32 - address - offset with m from 1 to 48. The dividend is
    // therefore (48 - m) * 2^32 + address, and the remainder is the address whichever m was drawn.
    const qint64 t = (48 * kTwoTo32 - s - qint64(PinCodeConstants::kLetterCodeOffset)) % kTwoTo32;
    const qint64 first = t / (qint64(1) << 24);
    const qint64 second = (t % (qint64(1) << 24)) / 65536;
    const qint64 third = (t % 65536) / 256;
    const qint64 fourth = t % 256;
    return QStringList { QString::number(first), QString::number(second), QString::number(third),
        QString::number(fourth) }
        .join(QLatin1Char('.'));
}

QString pinCodeToIp(const QString &code, const QString &localIp)
{
    if (code.size() == kLetterCodeLength && isAllLetters(code))
        return letterCodeToIp(code);
    if (code.size() == kDigitCodeLength && isAllDigits(code)) {
        const QStringList parts = localIp.split(QLatin1Char('.'));
        if (parts.size() < 4)
            return QString();
        const QString hostPart = digitCodeToHostPart(code);
        // A code above the complement gives negative octets: no address to connect to.
        if (hostPart.contains(QLatin1Char('-'))) {
            QLOG_DEBUG() << "pinCodeToIp: the pincode names no usable address, host part" << hostPart;
            return QString();
        }
        // With a local address a.b.c.d, code 837004 gives a.b.1.1.
        return parts.at(0) + QLatin1Char('.') + parts.at(1) + QLatin1Char('.') + hostPart;
    }
    return QString();
}

QString ipToPinCode(const QString &ip, bool letters)
{
    return letters ? ipToLetterCode(ip) : ipToDigitCode(ip);
}

QString ipToLetterCode(const QString &ip)
{
    const QStringList parts = ip.split(QLatin1Char('.'));
    if (parts.size() < 4)
        return QString();
    const qint64 value = (parts.at(0).toLongLong() << 24) + (parts.at(1).toLongLong() << 16)
        + (parts.at(2).toLongLong() << 8) + parts.at(3).toLongLong();
    // The seed is the second of the day, so calls within one second draw the same multiplier and
    // give an address the same code; over time one address can have up to 48 codes.
    std::srand(unsigned(QTime(0, 0).secsTo(QTime::currentTime())));
    const qint64 multiplier = 48 - (std::rand() % 48);
    qint64 n = multiplier * kTwoTo32 - value - qint64(PinCodeConstants::kLetterCodeOffset);
    qint64 limit = 1;
    for (int i = 0; i < kLetterCodeLength; ++i)
        limit *= kLetterBase;
    if (n < 0 || n >= limit)
        return QString(); // this multiplier gives the address no 8-letter form
    QString code(kLetterCodeLength, QLatin1Char('A'));
    // The remainders come lowest place first, so the code fills from its right end; small values
    // keep leading A's, which count as zero.
    for (int i = kLetterCodeLength - 1; i >= 0; --i) {
        code[i] = QLatin1Char(char('A' + n % kLetterBase));
        n /= kLetterBase;
    }
    return code;
}

QString ipToDigitCode(const QString &)
{
    return QString(); // the 6-digit form has no encoder
}

QString randomIpv4Text()
{
    QStringList octets;
    for (int i = 0; i < 4; ++i)
        octets << QString::number(std::rand() % 255);
    return octets.join(QLatin1Char('.'));
}

void pinCodeRoundTripTest()
{
    for (;;) {
        const QString ip = randomIpv4Text();
        const QString code = ipToDigitCode(ip);
        const QString back = pinCodeToIp(code, ip);
        qDebug() << "ip:" << ip << "  pincode:" << code << "  switch_ip:" << back;
        if (back != ip)
            break;
    }
}
