#pragma once

#include "desktop_mdns.h"
#include "receiver_device.h"

#include <QCollator>
#include <QJsonArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <memory>

// The receivers found on the local network for the local control API: a discovery of its own,
// every batch merged into a list kept in the order of the receivers' names (as the Chinese locale
// orders them), and receivers that stop answering dropped at the next cleanup that finds no
// answer from them since the one before.
class DevicesManager : public QObject {
    Q_OBJECT
public:
    struct Options {
        int cleanupIntervalMs = 10000;
        desktop_mdns::Options discovery;
    };

    static DevicesManager *instance();

    explicit DevicesManager(const Options &options);
    ~DevicesManager() override;

    // The first listed receiver with this address; false when there is none.
    bool findDevice(const QString &address, receiver_device *device);
    // One object with "name" and "ip" per listed receiver, in list order.
    void fillDeviceArray(QJsonArray *array, int *count);

public slots:
    void clearUselessDevices();
    void updateDeviceList(QList<receiver_device> devices);

private:
    static bool sameEntry(const receiver_device &a, const receiver_device &b);
    static bool containsEntry(const QList<receiver_device> &list, const receiver_device &device);

    QList<receiver_device> m_devices;
    QMutex m_mutex;
    QList<receiver_device> m_seen;
    QTimer m_cleanupTimer;
    QCollator m_collator;
    std::unique_ptr<desktop_mdns> m_discovery;
};
