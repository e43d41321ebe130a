#pragma once

#include <QString>

namespace corvane::platform {

enum class MachineSerial { Bios, Processor, Disk, DiskSignature, Board, ProductUuid, ProductVendor };

// A hardware serial or identifier as the system reports it; empty when it does not (or
// only to the administrator).
QString machineSerial(MachineSerial which);

} // namespace corvane::platform
