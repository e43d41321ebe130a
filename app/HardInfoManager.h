#pragma once

#include "NetworkAdapters.h"

#include <QObject>
#include <QStringList>

#include <memory>

// Machine identity: local IPv4 address(es), MAC address, host name and network name,
// read fresh from the system at every call.
class HardInfoManager : public QObject {
    Q_OBJECT
public:
    explicit HardInfoManager(QObject *parent = nullptr);
    // Tests hand in their own adapter lists.
    HardInfoManager(std::shared_ptr<corvane::platform::NetworkAdapterSource> adapters, QObject *parent = nullptr);

    // The first wired adapter's usable address, else the last wireless one's, else empty.
    QString getLocalIP() const;
    // Usable addresses of wired and wireless adapters that have a gateway.
    QStringList getLocalIPList() const;
    // Permanent address of a built-in wireless adapter ("00:1a:2b:3c:4d:5e"), else its
    // current address as 12 digits, else "UNKNOWN MAC".
    QString getMacAddress() const;
    QString getHostName() const;
    // SSID of the wireless network, "Ethernet" on a wired one, "NULL" when offline.
    QString getNetworkName() const;
    bool isUsbAdapter(const QString &adapterName) const;
    // 1 a wired address, 2 only a wireless one, 3 none.
    int getConnectionType() const;
    // getNetworkName() and getLocalIP() from one reading of the adapters, for the network
    // watcher that asks for both every few seconds.
    struct NetworkState {
        QString name;
        QString localIp;
    };
    NetworkState networkState() const;

    // Hardware serials; no caller in the program. Empty where the system does not say.
    QString getBiosSerial() const;
    QString getProcessorId() const;
    QString getDiskSerial() const;
    QString getDiskSignature() const;
    QString getBoardSerial() const;
    QString getProductUuid() const;
    QString getProductVendor() const;
    QString getMachineInfo() const;

    // Colons after every two characters but the last two.
    static QString insertColons(const QString &digits);
    // "aa:bb:..." to 6 bytes, each part read as hexadecimal.
    static QByteArray macTextToBytes(const QString &text);
    static bool isAllZeros(const QString &text);

private:
    QString queryPermanentMac() const;
    static QString localAddressOfKind(const QList<corvane::platform::NetworkAdapter> &adapters, int *kind);
    static QString networkNameOf(const QList<corvane::platform::NetworkAdapter> &adapters);

    std::shared_ptr<corvane::platform::NetworkAdapterSource> m_adapters;
};
