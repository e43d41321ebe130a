#include "ReceiverBox.h"

#include "BoxDiscovery.h"

ReceiverBox::ReceiverBox(const QHostAddress &address, QObject *parent)
    : QObject(parent)
    , m_address(address)
{
}

ReceiverBox::~ReceiverBox() = default;

BoxDiscovery &ReceiverBox::discovery()
{
    if (!m_discovery)
        m_discovery = std::make_unique<BoxDiscovery>(m_address);
    return *m_discovery;
}
