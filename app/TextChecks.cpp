/*
 * Tests texts for dotted IPv4 numbers with one shared pattern, and reads one bit of a hexadecimal
 * text.
 */
#include "TextChecks.h"

#include <QRegExp>

namespace {
const QString kDottedIPv4 = QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)");
} // namespace

bool isIPv4Address(const QString &text)
{
    QRegExp pattern(kDottedIPv4);
    return pattern.indexIn(text, 0) != -1;
}

bool isDottedIPv4Address(const QString &text)
{
    return QRegExp(kDottedIPv4).exactMatch(text);
}

bool isFeatureBit6Set(const QString &feature)
{
    // Text that is not valid hexadecimal converts to 0 and gives false; "40" gives true and "3F"
    // false.
    return (feature.toInt(nullptr, 16) & 0x40) != 0;
}
