/*
 * Answers questions about the machine from two sources: the adapter list, read anew from
 * m_adapters for each call, and the platform's machine serials. The adapter methods sort each
 * entry with the small predicates below, which look at both the type and the description text.
 * Address and network name follow different preferences, so callers that show both should take
 * them from networkState().
 */
#include "HardInfoManager.h"

#include "MachineSerials.h"

#include <QHostInfo>

using corvane::platform::NetworkAdapter;

namespace {

bool isUsable(const QString &address)
{
    return address != QLatin1String("0.0.0.0") && address != QLatin1String("127.0.0.1");
}

bool isVirtualForAddress(const NetworkAdapter &adapter)
{
    const QString description = adapter.description.toLower();
    return description.contains(QLatin1String("vmware")) || description.contains(QLatin1String("virtual"));
}

// Stricter than isVirtualForAddress(): an adapter with "direct" in its description can still
// supply the local address, but not the MAC.
bool isVirtualForMac(const NetworkAdapter &adapter)
{
    const QString description = adapter.description.toLower();
    return description.contains(QLatin1String("virtual")) || description.contains(QLatin1String("direct"))
        || description.contains(QLatin1String("vmware"));
}

// The description can make an adapter wired whatever its type says. "PCI" has to be in capitals,
// while "ethernet" matches in either case.
bool isWired(const NetworkAdapter &adapter)
{
    return adapter.description.toLower().contains(QLatin1String("ethernet"))
        || adapter.description.contains(QLatin1String("PCI")) || adapter.type == NetworkAdapter::Ethernet;
}

bool isWireless(const NetworkAdapter &adapter)
{
    return adapter.type == NetworkAdapter::Wireless;
}

} // namespace

HardInfoManager::HardInfoManager(QObject *parent)
    : HardInfoManager(corvane::platform::systemNetworkAdapters(), parent)
{
}

HardInfoManager::HardInfoManager(std::shared_ptr<corvane::platform::NetworkAdapterSource> adapters, QObject *parent)
    : QObject(parent)
    , m_adapters(std::move(adapters))
{
}

// The first usable wired address ends the search; wireless ones are only remembered, each
// replacing the one before. Wireless A, wireless B, wired C gives C and kind 1; without C it gives
// B and kind 2. With neither, the text is empty and the kind 3. A wired adapter without a usable
// address is passed over.
QString HardInfoManager::localAddressOfKind(const QList<NetworkAdapter> &adapters, int *kind)
{
    QString wireless;
    for (const NetworkAdapter &adapter : adapters) {
        if (isVirtualForAddress(adapter))
            continue;
        if (isWired(adapter)) {
            if (isUsable(adapter.ipv4Address)) {
                *kind = 1;
                return adapter.ipv4Address;
            }
        } else if (isWireless(adapter) && isUsable(adapter.ipv4Address)) {
            wireless = adapter.ipv4Address;
        }
    }
    *kind = wireless.isEmpty() ? 3 : 2;
    return wireless;
}

QString HardInfoManager::getLocalIP() const
{
    int kind = 0;
    return localAddressOfKind(m_adapters->adapters(), &kind);
}

int HardInfoManager::getConnectionType() const
{
    int kind = 0;
    localAddressOfKind(m_adapters->adapters(), &kind);
    return kind;
}

HardInfoManager::NetworkState HardInfoManager::networkState() const
{
    // One list serves both answers, so a change between two readings cannot pair the old name with
    // the new address.
    const QList<NetworkAdapter> adapters = m_adapters->adapters();
    int kind = 0;
    return { networkNameOf(adapters), localAddressOfKind(adapters, &kind) };
}

QStringList HardInfoManager::getLocalIPList() const
{
    QStringList addresses;
    // Virtual adapters are not filtered here, so the list can hold addresses that getLocalIP()
    // passes over.
    for (const NetworkAdapter &adapter : m_adapters->adapters()) {
        if ((isWired(adapter) || isWireless(adapter)) && isUsable(adapter.ipv4Address)
            && adapter.gateway != QLatin1String("0.0.0.0"))
            addresses.append(adapter.ipv4Address);
    }
    return addresses;
}

QString HardInfoManager::getMacAddress() const
{
    return queryPermanentMac();
}

// Looks for a permanent address through all qualifying adapters before settling for a current one.
// If the first has only a current address and the second a permanent one, the second wins. The
// form shows which it was: "00:1a:2b:3c:4d:5e" is permanent, "001a2b3c4d5e" current.
QString HardInfoManager::queryPermanentMac() const
{
    QString result;
    for (const NetworkAdapter &adapter : m_adapters->adapters()) {
        if (!isWireless(adapter) || adapter.usb || isVirtualForMac(adapter))
            continue;
        // The first qualifying adapter's current address stays the fallback, so the
        // answer is never longer than one address.
        if (result.isEmpty())
            result = QString::fromLatin1(adapter.currentAddress.toHex());
        if (adapter.permanentAddress.size() >= 6) {
            // Six bytes give 12 digits and, with five colons, 17 characters; further bytes are cut
            // off.
            result = insertColons(QString::fromLatin1(adapter.permanentAddress.left(6).toHex()));
            break;
        }
    }
    if (result.isEmpty() || isAllZeros(result))
        return QStringLiteral("UNKNOWN MAC");
    return result;
}

QString HardInfoManager::getHostName() const
{
    return QHostInfo::localHostName();
}

QString HardInfoManager::getNetworkName() const
{
    return networkNameOf(m_adapters->adapters());
}

// An SSID is returned at once, even after a wired adapter was seen, so "Ethernet" can only be
// decided after the loop. This is the reverse of localAddressOfKind(): with both connected, the
// name is the wireless network's and the address the wired adapter's.
QString HardInfoManager::networkNameOf(const QList<NetworkAdapter> &adapters)
{
    bool wiredUp = false;
    for (const NetworkAdapter &adapter : adapters) {
        if (!adapter.up || !isUsable(adapter.ipv4Address))
            continue;
        if (isWireless(adapter) && !adapter.ssid.isEmpty())
            return adapter.ssid;
        if (isWired(adapter))
            wiredUp = true;
    }
    return wiredUp ? QStringLiteral("Ethernet") : QStringLiteral("NULL");
}

// An unknown name gives false, the same as an adapter that is not USB.
bool HardInfoManager::isUsbAdapter(const QString &adapterName) const
{
    for (const NetworkAdapter &adapter : m_adapters->adapters()) {
        if (adapter.name == adapterName)
            return adapter.usb;
    }
    return false;
}

QString HardInfoManager::insertColons(const QString &digits)
{
    QString text = digits;
    const int colons = digits.size() / 2 - 1;
    // Each colon shifts the rest by one, hence steps of three: 12 digits take 12 / 2 - 1 = 5
    // colons, at 2, 5, 8, 11 and 14. Empty text gives -1 and is returned unchanged.
    for (int i = 0; i < colons; ++i)
        text.insert(2 + i * 3, QLatin1Char(':'));
    return text;
}

// The result has six bytes for any input: missing or unreadable parts stay zero and extra ones are
// ignored. "aa:bb" gives AA BB 00 00 00 00.
QByteArray HardInfoManager::macTextToBytes(const QString &text)
{
    QByteArray bytes(6, '\0');
    const QStringList parts = text.split(QLatin1Char(':'));
    for (int i = 0; i < 6 && i < parts.size(); ++i)
        bytes[i] = char(parts.at(i).toUInt(nullptr, 16));
    return bytes;
}

// Empty text counts as all zeros too.
bool HardInfoManager::isAllZeros(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

QString HardInfoManager::getBiosSerial() const
{
    return corvane::platform::machineSerial(corvane::platform::MachineSerial::Bios);
}

QString HardInfoManager::getProcessorId() const
{
    return corvane::platform::machineSerial(corvane::platform::MachineSerial::Processor);
}

QString HardInfoManager::getDiskSerial() const
{
    return corvane::platform::machineSerial(corvane::platform::MachineSerial::Disk);
}

QString HardInfoManager::getDiskSignature() const
{
    const QString number = corvane::platform::machineSerial(corvane::platform::MachineSerial::DiskSignature);
    if (number.isEmpty())
        return QString();
    // Brings the number to 12 characters: a longer one keeps its end, a shorter one is filled with
    // zeros on the right, so "12345678" becomes "123456780000".
    const QString twelve = number.size() >= 12 ? number.right(12) : number.leftJustified(12, QLatin1Char('0'));
    return isAllZeros(twelve) ? QString() : twelve;
}

QString HardInfoManager::getBoardSerial() const
{
    return corvane::platform::machineSerial(corvane::platform::MachineSerial::Board);
}

QString HardInfoManager::getProductUuid() const
{
    return corvane::platform::machineSerial(corvane::platform::MachineSerial::ProductUuid);
}

QString HardInfoManager::getProductVendor() const
{
    return corvane::platform::machineSerial(corvane::platform::MachineSerial::ProductVendor);
}

// A value the system does not supply leaves its label with nothing after it.
QString HardInfoManager::getMachineInfo() const
{
    return QStringLiteral("Vendor:") + getProductVendor() + QStringLiteral("\r\nUUID:") + getProductUuid()
        + QStringLiteral("\r\nSignature:") + getDiskSignature();
}
