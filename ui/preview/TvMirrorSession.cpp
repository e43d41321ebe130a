/*
 * Takes the view, the command channel and a single-shot timer through a mirroring run. start opens
 * the channel and asks for the picture; reconnect shuts both down and leaves it to the timer to
 * call restart, which repeats those steps but keeps the count.
 */
#include "TvMirrorSession.h"

#include "CommandChannelSlot.h"
#include "QsLog.h"
#include "VideoPreview.h"
#include "desktop_eventhelper.h"

#include <QTimer>

TvMirrorSession::TvMirrorSession(
    VideoPreview *view, CommandChannelSlot *channels, const QString &ownerName, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_channels(channels)
    , m_ownerName(ownerName)
    , m_restartTimer(new QTimer(this))
{
    m_restartTimer->setSingleShot(true);
    connect(m_restartTimer, &QTimer::timeout, this, &TvMirrorSession::restart);
}

void TvMirrorSession::start(const QString &receiverIp)
{
    // A start during a restart's pause does what the restart would have done.
    m_restartTimer->stop();
    m_reconnectCount = 0;
    m_view->setActive(true);
    m_serverIp = receiverIp;
    m_channels->open(receiverIp);
    m_channels->current()->sendStartTvMirror();
}

bool TvMirrorSession::stop()
{
    // Read before the timer is stopped, after which it would be false.
    const bool wasRestarting = isRestarting();
    m_restartTimer->stop();
    m_view->setActive(false);
    desktop_eventhelper *channel = m_channels->current();
    if (!channel)
        return wasRestarting;
    // Has to go out before the channel is closed.
    channel->sendStopTvMirror();
    m_channels->close(kCloseDelayMs);
    return true;
}

TvMirrorSession::Reconnect TvMirrorSession::reconnect(bool mayRestart)
{
    ++m_reconnectCount;
    const QString where = m_ownerName + QStringLiteral("::reconnect");
    QLOG_DEBUG() << where << m_reconnectCount;
    if (!mayRestart)
        return Reconnect::Counted;
    // The first and second time-outs restart; the third gives up and leaves view and channel as
    // they are, so the caller has to call stop. Calls with mayRestart false use up the count too.
    if (m_reconnectCount > kMaxRestarts) {
        QLOG_DEBUG() << where << "reconnect count is 3,stopPreview!";
        return Reconnect::GaveUp;
    }
    // No "TVMirrorStop" here: the receiver is asked to start again on the new channel.
    m_view->setActive(false);
    m_channels->close(kCloseDelayMs);
    // 5 + 1000 = 1005 ms from now, so that the pause is counted from the delayed close.
    m_restartTimer->start(kCloseDelayMs + kRestartDelayMs);
    return Reconnect::Restarting;
}

bool TvMirrorSession::isRestarting() const
{
    return m_restartTimer->isActive();
}

void TvMirrorSession::restart()
{
    m_channels->open(m_serverIp);
    m_view->setActive(true);
    m_channels->current()->sendStartTvMirror();
}
