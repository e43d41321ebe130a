#include "NetworkAdapters.h"

#include "UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>

// net/if.h before the kernel headers, which then leave out their copies of its names.
#include <net/if.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/ethtool.h>
#include <linux/if_arp.h>
#include <linux/sockios.h>
#include <linux/wireless.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstring>

namespace corvane::platform {

namespace {

const QString kSysNet = QStringLiteral("/sys/class/net/");

QByteArray readSysFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

QByteArray parseMac(const QByteArray &text)
{
    const QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(':', ""));
    return bytes.size() == 6 ? bytes : QByteArray(6, '\0');
}

// /proc/net/route: the first gateway routed through each interface.
QHash<QString, QString> gatewaysByInterface()
{
    QHash<QString, QString> gateways;
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return gateways;
    routes.readLine(); // column titles
    while (!routes.atEnd()) {
        const QList<QByteArray> fields = routes.readLine().simplified().split(' ');
        if (fields.size() < 4)
            continue;
        bool ok = false;
        const quint32 gateway = fields.at(2).toUInt(&ok, 16); // network byte order, written as host hex
        const uint flags = fields.at(3).toUInt(nullptr, 16);
        const QString name = QString::fromLatin1(fields.at(0));
        if (ok && gateway != 0 && (flags & 0x2) && !gateways.contains(name))
            gateways.insert(name, QHostAddress(ntohl(gateway)).toString());
    }
    return gateways;
}

QByteArray permanentAddress(int fd, const QString &name)
{
    // The request header followed by room for the address the driver writes behind it.
    alignas(ethtool_perm_addr) unsigned char buffer[sizeof(ethtool_perm_addr) + 32] = {};
    auto *request = reinterpret_cast<ethtool_perm_addr *>(buffer);
    request->cmd = ETHTOOL_GPERMADDR;
    request->size = 32;
    ifreq ifr {};
    std::strncpy(ifr.ifr_name, name.toLatin1().constData(), IFNAMSIZ - 1);
    ifr.ifr_data = reinterpret_cast<char *>(buffer);
    if (ioctl(fd, SIOCETHTOOL, &ifr) != 0 || request->size < 6)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(buffer + sizeof(ethtool_perm_addr)), 6);
}

QString wirelessName(int fd, const QString &name)
{
    char essid[IW_ESSID_MAX_SIZE + 1] = {};
    iwreq request {};
    std::strncpy(request.ifr_ifrn.ifrn_name, name.toLatin1().constData(), IFNAMSIZ - 1);
    request.u.essid.pointer = essid;
    request.u.essid.length = IW_ESSID_MAX_SIZE;
    if (ioctl(fd, SIOCGIWESSID, &request) != 0)
        return QString();
    return QString::fromUtf8(essid, int(qMin<uint>(request.u.essid.length, IW_ESSID_MAX_SIZE)));
}

NetworkAdapter describe(int fd, const QString &name, bool routesToGateway)
{
    NetworkAdapter adapter;
    adapter.name = name;
    const QString base = kSysNet + name;
    // The adapter's entry links to its place in the device tree (one link to read, where
    // resolving the whole path reads one per folder): under "virtual" for software links,
    // under a USB port for USB adapters.
    const QString link = QFileInfo(base).symLinkTarget();
    const QString device = link.left(link.lastIndexOf(QLatin1String("/net/")));
    // A bridge or other software link that carries the route to a gateway is how this PC
    // reaches its network (a bridged wired adapter, for one): it stands for that adapter.
    const bool isVirtual = !routesToGateway && link.contains(QLatin1String("/virtual/"));
    const bool wireless = QFileInfo::exists(base + QStringLiteral("/wireless"))
        || QFileInfo::exists(base + QStringLiteral("/phy80211"));
    const bool ether = readSysFile(base + QStringLiteral("/type")).toInt() == ARPHRD_ETHER;
    const QString driver = QFileInfo(QFileInfo(base + QStringLiteral("/device/driver")).symLinkTarget()).fileName();
    QString kind = wireless ? QStringLiteral("Wireless") : ether ? QStringLiteral("Ethernet") : QStringLiteral("Other");
    if (isVirtual)
        kind = QStringLiteral("Virtual ") + kind;
    adapter.description = kind + QStringLiteral(" adapter ") + name
        + (driver.isEmpty() ? QString() : QStringLiteral(" (") + driver + QLatin1Char(')'));
    adapter.type = wireless ? NetworkAdapter::Wireless : (ether ? NetworkAdapter::Ethernet : NetworkAdapter::Other);
    adapter.currentAddress = parseMac(readSysFile(base + QStringLiteral("/address")));
    adapter.usb = device.contains(QLatin1String("/usb"));
    adapter.up = readSysFile(base + QStringLiteral("/operstate")) == "up";
    if (fd >= 0) {
        adapter.permanentAddress = permanentAddress(fd, name);
        if (wireless)
            adapter.ssid = wirelessName(fd, name);
    }
    return adapter;
}

class SystemNetworkAdapters : public NetworkAdapterSource {
public:
    QList<NetworkAdapter> adapters() const override
    {
        const UniqueFd fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        const QHash<QString, QString> gateways = gatewaysByInterface();
        QList<NetworkAdapter> list;
        for (const QString &name : QDir(kSysNet).entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot))
            list.append(describe(fd.get(), name, gateways.contains(name)));

        ifaddrs *raw = nullptr;
        if (getifaddrs(&raw) == 0) {
            const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> addresses(raw, &freeifaddrs);
            for (const ifaddrs *entry = raw; entry; entry = entry->ifa_next) {
                if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
                    continue;
                for (NetworkAdapter &adapter : list) {
                    if (adapter.name == QLatin1String(entry->ifa_name) && adapter.ipv4Address == QLatin1String("0.0.0.0"))
                        adapter.ipv4Address = QHostAddress(entry->ifa_addr).toString();
                }
            }
        }
        for (NetworkAdapter &adapter : list)
            adapter.gateway = gateways.value(adapter.name, adapter.gateway);
        return list;
    }
};

} // namespace

std::shared_ptr<NetworkAdapterSource> systemNetworkAdapters()
{
    return std::make_shared<SystemNetworkAdapters>();
}

} // namespace corvane::platform
