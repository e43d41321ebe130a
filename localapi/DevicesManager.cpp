/*
 * Merges discovery batches into a sorted list and forgets receivers that have gone quiet. Two
 * lists work together under m_mutex: m_devices is what callers read, m_seen is what has answered
 * since the last cleanup. updateDeviceList() feeds both, while clearUselessDevices() compares them
 * on a timer and then empties m_seen. Readers get copies, so they hold no reference into the list
 * after the lock is released.
 */
#include "DevicesManager.h"

#include <QJsonObject>
#include <QLocale>
#include <QMutexLocker>

#include <algorithm>

// The first caller's thread becomes the owner of the object and its timer, so that thread needs an
// event loop for cleanups to happen. The lock keeps two first callers from creating two managers.
DevicesManager *DevicesManager::instance()
{
    static QMutex creation;
    static DevicesManager *manager = nullptr;
    QMutexLocker lock(&creation);
    if (!manager)
        manager = new DevicesManager(Options());
    return manager;
}

DevicesManager::DevicesManager(const Options &options)
    : m_collator(QLocale(QLocale::Chinese, QLocale::AnyCountry))
    , m_discovery(std::make_unique<desktop_mdns>(options.discovery))
{
    // Qt must know these types before a list of receivers can travel through a queued signal.
    registerReceiverDeviceTypes();
    m_cleanupTimer.setInterval(options.cleanupIntervalMs);
    connect(&m_cleanupTimer, &QTimer::timeout, this, &DevicesManager::clearUselessDevices);
    m_cleanupTimer.start();
    // Connected before the discovery starts, so the first batch is not missed.
    connect(m_discovery.get(), &desktop_mdns::notifyResults, this, &DevicesManager::updateDeviceList);
    m_discovery->startDiscovery();
}

DevicesManager::~DevicesManager() = default;

bool DevicesManager::sameEntry(const receiver_device &a, const receiver_device &b)
{
    // These three fields make up an entry's identity; a different sn alone does not make a new
    // entry.
    return a.ip == b.ip && a.mac == b.mac && a.name == b.name;
}

bool DevicesManager::containsEntry(const QList<receiver_device> &list, const receiver_device &device)
{
    return std::any_of(list.begin(), list.end(), [&](const receiver_device &entry) { return sameEntry(entry, device); });
}

void DevicesManager::updateDeviceList(QList<receiver_device> devices)
{
    QMutexLocker lock(&m_mutex);
    for (const receiver_device &device : qAsConst(devices)) {
        // A receiver that changed its name or its address card loses its old entry.
        for (int i = 0; i < m_devices.size(); ++i) {
            const receiver_device &entry = m_devices.at(i);
            // The list holds at most one entry per address, because a differing one is removed
            // here before the new one is inserted. One removal is therefore enough, and the loop
            // must end since the reference is no longer valid.
            if (entry.ip == device.ip && (entry.name != device.name || entry.mac != device.mac)) {
                m_devices.removeAt(i);
                break;
            }
        }
        if (!containsEntry(m_seen, device))
            m_seen.append(device);
        // Tested after m_seen is updated: a receiver already listed must still count as having
        // answered, or the next cleanup would drop it.
        if (containsEntry(m_devices, device))
            continue;
        int place = 0;
        // With A and C listed, B stops at place 1 and goes between them. A name equal to a listed
        // one goes in front of it.
        while (place < m_devices.size() && m_collator.compare(m_devices.at(place).name, device.name) < 0)
            ++place;
        m_devices.insert(place, device);
    }
}

// With the default 10000 ms, a receiver last heard at second 1 survives the cleanup at second 10,
// which empties m_seen, and is removed at second 20.
void DevicesManager::clearUselessDevices()
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_devices.size();) {
        // The index moves on only past a kept entry, because a removal shifts the next one into
        // the same place.
        if (containsEntry(m_seen, m_devices.at(i)))
            ++i;
        else
            m_devices.removeAt(i);
    }
    m_seen.clear();
}

bool DevicesManager::findDevice(const QString &address, receiver_device *device)
{
    QMutexLocker lock(&m_mutex);
    for (const receiver_device &entry : qAsConst(m_devices)) {
        // The caller's device is written on a match alone and keeps its old content when false is
        // returned.
        if (entry.ip == address) {
            *device = entry;
            return true;
        }
    }
    return false;
}

void DevicesManager::fillDeviceArray(QJsonArray *array, int *count)
{
    // One lock covers the count and the entries, so they agree. The entries are appended to
    // whatever the array already holds, which the count leaves out.
    QMutexLocker lock(&m_mutex);
    *count = m_devices.size();
    for (const receiver_device &entry : qAsConst(m_devices))
        array->append(QJsonObject { { QStringLiteral("name"), entry.name }, { QStringLiteral("ip"), entry.ip } });
}
