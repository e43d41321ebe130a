#include "ReceiverBox.h"

ReceiverBox::ReceiverBox(const QHostAddress &address, QObject *parent)
    : QObject(parent)
    , m_address(address)
{
}

ReceiverBox::~ReceiverBox() = default;
