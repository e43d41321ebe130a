#pragma once

#include <QByteArray>

// What a starting process tells the primary instance over the local socket: the block
// name, a type byte, its instance number (little-endian) and a checksum over those.
namespace InstanceAnnouncement {

const char kNewProcess = 'N';
const char kSecondary = 'S';
const char kMessage = 'R';

// The checksum as base-256 digits, most significant first, each digit d written as the
// byte d + 48 below 10 and (d + 87) mod 256 from 10 on: one byte below 256, else two.
QByteArray checksumDigits(quint16 checksum);

QByteArray build(const QByteArray &name, char type, quint32 instanceNumber);

} // namespace InstanceAnnouncement
