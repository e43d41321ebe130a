#include "CommandChannelSlot.h"

#include "desktop_eventhelper.h"

#include <QTimer>

CommandChannelSlot::CommandChannelSlot(QObject *parent)
    : QObject(parent)
{
}

CommandChannelSlot::~CommandChannelSlot()
{
    // Each worker's destructor stops it after it sent what was queued.
    m_closing.clear();
    m_current.reset();
}

bool CommandChannelSlot::open(const QString &receiverIp)
{
    if (m_current)
        return false;
    // A channel still closing ends first: the receiver sees its last messages before
    // anything on the new one.
    while (!m_closing.empty())
        finishClosing();
    m_current = std::make_unique<desktop_eventhelper>(receiverIp);
    m_current->start();
    emit channelChanged(m_current.get());
    return true;
}

void CommandChannelSlot::close(int delayMs)
{
    if (!m_current)
        return;
    emit channelChanged(nullptr);
    m_closing.push_back(std::move(m_current));
    if (delayMs <= 0)
        finishClosing();
    else
        QTimer::singleShot(delayMs, this, &CommandChannelSlot::finishClosing);
}

// Channels close in the order they were closed.
void CommandChannelSlot::finishClosing()
{
    if (m_closing.empty())
        return;
    std::unique_ptr<desktop_eventhelper> closing = std::move(m_closing.front());
    m_closing.erase(m_closing.begin());
    closing->stop();
}
