#pragma once

#include "NetworkAdapters.h"

namespace corvane::platform {

// A fixed adapter list for tests.
class FakeNetworkAdapters : public NetworkAdapterSource {
public:
    explicit FakeNetworkAdapters(QList<NetworkAdapter> list)
        : m_list(std::move(list))
    {
    }
    QList<NetworkAdapter> adapters() const override { return m_list; }

private:
    QList<NetworkAdapter> m_list;
};

} // namespace corvane::platform
