#include "TextChecks.h"

#include <QRegExp>

bool isIPv4Address(const QString &text)
{
    QRegExp pattern(QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)"));
    return pattern.indexIn(text, 0) != -1;
}

bool isFeatureBit6Set(const QString &feature)
{
    return (feature.toInt(nullptr, 16) & 0x40) != 0;
}
