#pragma once

#include <QString>

#include <cstdint>

// PIN codes shown by a receiver: 8 letters encode its whole IPv4 address, 6 digits its
// third and fourth octet (the first two come from an address of this PC on the same /16).
namespace PinCodeConstants {
// Shared with the receivers, which produce their codes with the same two values.
constexpr std::uint32_t kLetterCodeOffset = 0x1C3B5A79u; // K
constexpr std::int32_t kDigitCodeComplement = 837261; // C
} // namespace PinCodeConstants

bool isAllDigits(const QString &text);
bool isAllLetters(const QString &text);

QString digitCodeToHostPart(const QString &code);
QString letterCodeToIp(const QString &code);
// The receiver's dotted address, or an empty text when the code names no usable address.
QString pinCodeToIp(const QString &code, const QString &localIp);

QString ipToPinCode(const QString &ip, bool letters);
QString ipToLetterCode(const QString &ip);
QString ipToDigitCode(const QString &ip);
QString randomIpv4Text();
void pinCodeRoundTripTest();
