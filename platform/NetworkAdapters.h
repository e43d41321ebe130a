#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace corvane::platform {

// One network adapter as the machine identity sees it.
struct NetworkAdapter {
    enum Type { Other = 1, Ethernet = 6, Wireless = 71 };

    QString name;        // interface name
    QString description; // kind and driver, e.g. "Ethernet adapter eth0 (e1000e)"; virtual ones say "Virtual"
    int type = Other;
    QByteArray currentAddress; // 6 bytes
    QString ipv4Address = QStringLiteral("0.0.0.0");  // first IPv4 address
    QString gateway = QStringLiteral("0.0.0.0");      // first gateway routed through it
    bool usb = false;
    bool up = false;            // up and carrying traffic
    QString ssid;               // wireless network name where the system exposes it
    QByteArray permanentAddress; // 6 bytes from the driver; empty when it does not answer
};

// The adapter list, read fresh at every call. Tests inject their own lists.
class NetworkAdapterSource {
public:
    virtual ~NetworkAdapterSource() = default;
    virtual QList<NetworkAdapter> adapters() const = 0;
};

std::shared_ptr<NetworkAdapterSource> systemNetworkAdapters();

} // namespace corvane::platform
