/*
 * Turns an IPv4 address into a short code and back: dotted text to number to digits of a chosen
 * bit width, and from base 32 digits to number to dotted text. The functions share no state beyond
 * the digit alphabet.
 */
#include "AddressCodes.h"

#include <QDebug>
#include <QNetworkInterface>
#include <QStringList>

namespace {

// A digit's value is its index here; base32CodeToNumber computes the same values arithmetically,
// so the order must stay.
const char kCodeAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz{}";
constexpr int kMinCodeLength = 7;

} // namespace

// Takes the first match in Qt's interface order; empty when there is none.
QString localIpv4Address()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const QString address = entry.ip().toString();
            qDebug() << "V4 IP Address:" << address;
            return address;
        }
    }
    return QString();
}

std::uint64_t ipToNumber(const QString &dotted)
{
    std::uint64_t v = 0;
    const QStringList parts = dotted.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const std::uint64_t n = std::uint64_t(part.toInt()) & 0xFF;
        v = (v | n) << 8;
    }
    return v >> 8;
}

QString numberToCode(std::uint32_t value, int bitsPerDigit)
{
    // Zero bits would never use up a non-zero value, and over 6 would index past the 64 digits.
    if (bitsPerDigit < 1 || bitsPerDigit > 6)
        return QString();
    const std::uint32_t mask = (1u << bitsPerDigit) - 1;
    QString code;
    do {
        code.prepend(QLatin1Char(kCodeAlphabet[value & mask]));
        value >>= bitsPerDigit;
    } while (value != 0);
    // Pads without cutting: 0xC0A8010A is "30AG08A" in base 32 but eight digits in hex.
    return code.rightJustified(kMinCodeLength, QLatin1Char('0'));
}

QString numberToHexCode(std::uint32_t value)
{
    return numberToCode(value, 4);
}

QString numberToBase32Code(std::uint32_t value)
{
    return numberToCode(value, 5);
}

std::int64_t base32CodeToNumber(const char *code)
{
    if (!code)
        return 0;
    // Unsigned, so that characters outside the digits wrap instead of overflowing.
    std::uint64_t v = 0;
    for (const char *c = code; *c; ++c) {
        const int digit = (*c >= 'A' && *c <= 'Z') ? *c - 55 : *c - 48;
        v = (v | std::uint64_t(std::int64_t(digit))) << 5;
    }
    return std::int64_t(v >> 5);
}

QString numberToIp(std::int64_t value)
{
    const QString hex = QString::number(std::uint64_t(value), 16).rightJustified(8, QLatin1Char('0'));
    QStringList numbers;
    for (int i = 0; i + 1 < hex.size(); i += 2)
        numbers << QString::number(hex.mid(i, 2).toInt(nullptr, 16));
    return numbers.join(QLatin1Char('.'));
}
