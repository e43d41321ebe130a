#include "DisplayDriverChecks.h"

#include "linux/SimulatedMonitorDriver.h"
#include "linux/UsbDevices.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

// The device report from the kernel's USB device tree, where every present USB device is an
// entry with its vendor and product numbers and the strings it reports. The simulated display
// driver's monitor, where a process installed it, is listed as the last USB device. Linux
// groups no other devices into the classes the report knows.

namespace corvane::platform {

namespace {

constexpr const char *kUsbClassGuid = "{36FC9E60-C465-11CF-8056-444553540000}";

QMutex g_rootMutex;
std::string g_root = "/sys/bus/usb/devices";

// Appends to a zero-terminated text within a fixed buffer; what does not fit is cut.
class BoundedText {
public:
    BoundedText(char *buffer, std::size_t capacity)
        : m_buffer(buffer)
        , m_capacity(capacity)
        , m_length(strnlen(buffer, capacity))
    {
        if (m_length == m_capacity) { // the text already there fills the buffer unterminated
            m_length = m_capacity - 1;
            m_buffer[m_length] = '\0';
            m_cut = true;
        }
    }

    void append(const QByteArray &text)
    {
        const std::size_t room = m_capacity - 1 - m_length;
        const std::size_t taken = qMin<std::size_t>(room, std::size_t(text.size()));
        std::memcpy(m_buffer + m_length, text.constData(), taken);
        m_length += taken;
        m_buffer[m_length] = '\0';
        if (taken < std::size_t(text.size()))
            m_cut = true;
    }

    bool cut() const { return m_cut; }

private:
    char *m_buffer;
    std::size_t m_capacity;
    std::size_t m_length;
    bool m_cut = false;
};

// One present device: where its properties are read, or the simulated monitor.
struct UsbDevice {
    QString folder; // empty for the simulated monitor
};

std::vector<UsbDevice> presentUsbDevices()
{
    std::vector<UsbDevice> devices;
    const QDir root(QString::fromStdString(usbDevicesRoot()));
    // Interfaces of a device have entries too; only devices carry a vendor number.
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFileInfo::exists(root.filePath(entry) + QStringLiteral("/idVendor")))
            devices.push_back(UsbDevice { root.filePath(entry) });
    }
    if (SimulatedMonitorDriver::installed())
        devices.push_back(UsbDevice {});
    return devices;
}

// One attribute of the device, without its line end; the error code when it cannot be read.
QByteArray readAttribute(const QString &folder, const char *name, int *result)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        *result = file.error() == QFileDevice::PermissionsError ? EACCES : ENOENT;
        return QByteArray();
    }
    // Attributes are short; a long one is cut rather than read whole.
    QByteArray value = file.read(1023);
    while (value.endsWith('\n'))
        value.chop(1);
    return value;
}

QByteArray linkName(const QString &path, int *result)
{
    const QString target = QFileInfo(path).symLinkTarget();
    if (target.isEmpty()) {
        *result = ENOENT;
        return QByteArray();
    }
    return QFileInfo(target).fileName().toLocal8Bit();
}

// The labelled properties of one device, in the report's order.
QByteArray describeUsbDevice(const QString &folder, int *result)
{
    QByteArray lines;
    const auto line = [&lines](const char *label, const char *tabs, const QByteArray &value) {
        lines += QByteArray(label) + tabs + value + '\n';
    };
    const auto hex = [&](const char *name, int digits) {
        return readAttribute(folder, name, result).rightJustified(digits, '0').toUpper();
    };
    const QByteArray product = readAttribute(folder, "product", result);
    const QByteArray driver = linkName(folder + QStringLiteral("/driver"), result);
    line("Device Description:", "\t", product);
    line("Hardware ID:", "\t",
        "USB\\VID_" + hex("idVendor", 4) + "&PID_" + hex("idProduct", 4) + "&REV_" + hex("bcdDevice", 4));
    line("Compatible ID:", "\t",
        "USB\\Class_" + hex("bDeviceClass", 2) + "&SubClass_" + hex("bDeviceSubClass", 2) + "&Prot_"
            + hex("bDeviceProtocol", 2));
    line("Service:", "\t\t", driver);
    line("Class:", "\t\t", "USB");
    line("Class GUID:", "\t", kUsbClassGuid);
    line("Driver:", "\t\t", driver.isEmpty() ? driver : driver + '\\' + QFileInfo(folder).fileName().toLocal8Bit());
    line("MFG:", "\t\t", readAttribute(folder, "manufacturer", result));
    line("Location Information:", "\t",
        "Bus " + readAttribute(folder, "busnum", result) + " Port " + readAttribute(folder, "devpath", result));
    line("Device Power Data:", "\t", readAttribute(folder, "power/control", result));
    line("Friendly name:", "\t", product);
    line("Location path:", "\t", QFileInfo(folder).canonicalFilePath().toLocal8Bit());
    return lines;
}

QByteArray describeSimulatedMonitor()
{
    QByteArray lines;
    lines += QByteArray("Device Description:\t") + SimulatedMonitorDriver::DeviceString + '\n';
    lines += QByteArray("Class:\t\tUSB\n");
    lines += QByteArray("Class GUID:\t") + kUsbClassGuid + '\n';
    lines += QByteArray("MFG:\t\t") + SimulatedMonitorDriver::FriendlyName + '\n';
    lines += QByteArray("Friendly name:\t") + SimulatedMonitorDriver::DeviceString + '\n';
    lines += QByteArray("Location path:\t") + SimulatedMonitorDriver::DeviceName + '\n';
    return lines;
}

} // namespace

std::string usbDevicesRoot()
{
    QMutexLocker lock(&g_rootMutex);
    return g_root;
}

void setUsbDevicesRoot(const std::string &folder)
{
    QMutexLocker lock(&g_rootMutex);
    g_root = folder;
}

int queryDeviceClassInfo(int classIndex, int reserved, int deviceIndex, char *buffer, std::size_t bufferBytes)
{
    if (classIndex == -1 || reserved == -1)
        return kDeviceReportBadArgument;
    if (!buffer || bufferBytes == 0)
        return kDeviceReportNoBuffer;
    if (classIndex < int(DeviceClass::Mouse) || classIndex > int(DeviceClass::Media))
        return kDeviceReportUnknownClass;
    if (classIndex != int(DeviceClass::Usb)) {
        qInfo("queryDeviceClassInfo: unsupported here: only USB devices can be listed (class %d asked)", classIndex);
        return EOPNOTSUPP;
    }

    BoundedText text(buffer, bufferBytes);
    int result = 0;
    const std::vector<UsbDevice> devices = presentUsbDevices();
    if (deviceIndex < 0) {
        for (const UsbDevice &device : devices) {
            const QByteArray description = device.folder.isEmpty()
                ? QByteArray(SimulatedMonitorDriver::DeviceString)
                : readAttribute(device.folder, "product", &result);
            text.append(description + '\n');
        }
    } else if (std::size_t(deviceIndex) >= devices.size()) {
        result = ENODEV;
    } else {
        const UsbDevice &device = devices.at(std::size_t(deviceIndex));
        text.append(device.folder.isEmpty() ? describeSimulatedMonitor() : describeUsbDevice(device.folder, &result));
    }
    return text.cut() ? ENOBUFS : result;
}

bool isExtendScreenSupported()
{
    if (SimulatedMonitorDriver::installed())
        return true;
    static std::atomic<bool> told { false };
    if (!told.exchange(true))
        qInfo("isExtendScreenSupported: unsupported here: no virtual display driver can add a monitor");
    return false;
}

} // namespace corvane::platform
