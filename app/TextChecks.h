#pragma once

#include <QString>

// True when the text contains four dotted numbers of 0 to 255 anywhere (not anchored).
bool isIPv4Address(const QString &text);

// True when the whole text is four dotted numbers of 0 to 255 and nothing else.
bool isDottedIPv4Address(const QString &text);

// Bit 6 (0x40) of a receiver's hexadecimal "feature" text: the receiver asks for a password.
bool isFeatureBit6Set(const QString &feature);
