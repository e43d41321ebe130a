/*
 * Reads machine identifiers from the text files the kernel exposes under /sys: firmware values
 * from the DMI folder, and the disk serial from the block devices. A value that cannot be had
 * comes back as an empty string, whatever the reason.
 */
#include "MachineSerials.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace corvane::platform {

namespace {

QString readTrimmed(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().trimmed()) : QString();
}

// Disks without a serial file, such as loop devices, read as empty and are passed over; the first
// one in name order that has a serial wins.
QString firstDiskSerial()
{
    const QStringList disks = QDir(QStringLiteral("/sys/block")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &disk : disks) {
        const QString serial = readTrimmed(QStringLiteral("/sys/block/") + disk + QStringLiteral("/device/serial"));
        if (!serial.isEmpty())
            return serial;
    }
    return QString();
}

} // namespace

QString machineSerial(MachineSerial which)
{
    // The kernel normally lets only root read the serials and the product UUID here, so an
    // ordinary user gets empty strings for them.
    const QString dmi = QStringLiteral("/sys/class/dmi/id/");
    switch (which) {
    case MachineSerial::Bios:
        return readTrimmed(dmi + QStringLiteral("product_serial"));
    case MachineSerial::Board:
        return readTrimmed(dmi + QStringLiteral("board_serial"));
    case MachineSerial::ProductUuid:
        return readTrimmed(dmi + QStringLiteral("product_uuid"));
    case MachineSerial::ProductVendor:
        return readTrimmed(dmi + QStringLiteral("sys_vendor"));
    case MachineSerial::Disk:
        return firstDiskSerial();
    case MachineSerial::Processor:
    case MachineSerial::DiskSignature:
        qDebug("machineSerial: not available on this system");
        return QString();
    }
    return QString();
}

} // namespace corvane::platform
