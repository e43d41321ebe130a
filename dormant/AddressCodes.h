#pragma once

#include <QString>

#include <cstdint>

// Conversions between dotted IPv4 addresses, 32-bit address values (first number in the
// most significant byte) and short codes over the alphabet "0-9A-Za-z{}": a base-16 code
// uses its first 16 symbols, a base-32 code its first 32. Codes have at least 7 symbols.

// The PC's first IPv4 address: of the first interface that is up, running and not a
// loopback, its first IPv4 entry; empty when there is none.
QString localIpv4Address();

// Each part read as a decimal number (0 when it is none), its low 8 bits shifted in; more
// than four parts keep shifting the earlier ones up.
std::uint64_t ipToNumber(const QString &dotted);

// bitsPerDigit 1 to 6; any other width gives an empty text.
QString numberToCode(std::uint32_t value, int bitsPerDigit);
QString numberToHexCode(std::uint32_t value);
QString numberToBase32Code(std::uint32_t value);

// Until the terminating NUL; "0"-"9" and "A"-"V" are the code's digits. Null reads as 0.
std::int64_t base32CodeToNumber(const char *code);

// Meant for 32-bit values; a negative value is read as its 64-bit two's complement.
QString numberToIp(std::int64_t value);
