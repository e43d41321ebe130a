/*
 * Builds the announcement bytes, with the checksum taken over everything that precedes it.
 */
#include "InstanceAnnouncement.h"

#include <QtEndian>

namespace InstanceAnnouncement {

QByteArray checksumDigits(quint16 checksum)
{
    QByteArray digits;
    // Runs at least once, so 0 gives "0". For 305 the digits are 1 and 49, written as bytes 49 and
    // 136.
    do {
        const int digit = checksum % 256;
        digits.prepend(char(digit < 10 ? digit + 48 : (digit + 87) % 256));
        checksum /= 256;
    } while (checksum != 0);
    return digits;
}

QByteArray build(const QByteArray &name, char type, quint32 instanceNumber)
{
    QByteArray head = name;
    head.append(type);
    char number[4];
    qToLittleEndian(instanceNumber, number);
    head.append(number, 4);
    return head + checksumDigits(qChecksum(head.constData(), uint(head.size())));
}

} // namespace InstanceAnnouncement
