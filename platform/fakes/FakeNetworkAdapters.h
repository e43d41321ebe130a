#pragma once

#include "NetworkAdapters.h"

#include <QMutex>
#include <QMutexLocker>

namespace corvane::platform {

// An adapter list for tests, which they may change while it is read.
class FakeNetworkAdapters : public NetworkAdapterSource {
public:
    explicit FakeNetworkAdapters(QList<NetworkAdapter> list)
        : m_list(std::move(list))
    {
    }
    QList<NetworkAdapter> adapters() const override
    {
        QMutexLocker lock(&m_mutex);
        ++m_readings;
        return m_list;
    }
    // How many times the list was read.
    int readings() const
    {
        QMutexLocker lock(&m_mutex);
        return m_readings;
    }
    void setAdapters(QList<NetworkAdapter> list)
    {
        QMutexLocker lock(&m_mutex);
        m_list = std::move(list);
    }

private:
    mutable QMutex m_mutex;
    QList<NetworkAdapter> m_list;
    mutable int m_readings = 0;
};

} // namespace corvane::platform
