/*
 * Ties a video view, its loading cover and a bottom bar to a mirroring session. Start and stop
 * requests go to m_session; the view's status numbers come back to SLOT_VideoLoadingStatus, which
 * shows or hides the cover and decides on a restart or stop. A subclass has to call buildViewer
 * before anything else: until then the pointers that the other methods and the destructor use are
 * null.
 */
#include "VideoViewerWindow.h"

#include "CommandChannelSlot.h"
#include "PreviewLog.h"
#include "QsLog.h"
#include "TvMirrorSession.h"
#include "VideoPreview.h"

#include <QLabel>
#include <QResizeEvent>

VideoViewerWindow::VideoViewerWindow(QWidget *parent)
    : QWidget(parent)
    , m_channels(new CommandChannelSlot(this))
{
}

VideoViewerWindow::~VideoViewerWindow()
{
    // The view goes first, while the session and the channels still exist; those are children that
    // the base destructors delete later.
    m_imageLabel->setActive(false);
    delete m_imageLabel;
}

void VideoViewerWindow::buildViewer(VideoPreview *imageLabel, QLabel *loadingCover, QWidget *bar)
{
    m_imageLabel = imageLabel;
    m_loadingCover = loadingCover;
    m_bar = bar;
    // metaObject() is virtual: called in this class's own constructor, it would put this class's
    // name in the log instead of the subclass's.
    m_session = new TvMirrorSession(imageLabel, m_channels, QLatin1String(metaObject()->className()), this);
    connect(imageLabel, &VideoPreview::VideoLoadingStatus, this, &VideoViewerWindow::SLOT_VideoLoadingStatus);
}

desktop_eventhelper *VideoViewerWindow::eventHelper() const
{
    return m_channels->current();
}

void VideoViewerWindow::startRadioview(const QString &receiverIp, const QString &)
{
    m_session->start(receiverIp);
    m_started = true;
    QLOG_DEBUG() << PreviewLog::qualified(this, "startRadioview").constData() << " ip:" << receiverIp;
}

void VideoViewerWindow::stopRadioview()
{
    if (m_session->stop())
        m_started = false;
    PreviewLog::debug(this, "stopRadioview");
}

void VideoViewerWindow::setServerRotation(int degrees)
{
    m_rotation = degrees;
}

void VideoViewerWindow::resetServerRotation(int)
{
}

bool VideoViewerWindow::isRadioviewStarted()
{
    return m_started;
}

WId VideoViewerWindow::windowId()
{
    return winId();
}

void VideoViewerWindow::showRadioview()
{
    showFullScreen();
}

void VideoViewerWindow::hideRadioview()
{
    hide();
}

void VideoViewerWindow::SLOT_VideoLoadingStatus(int status)
{
    QLOG_DEBUG() << "Preview loading status: " << status;
    switch (status) {
    case 0:
        m_loadingCover->hide();
        // Status 0 is handled as a loading time-out. The third in a run returns GaveUp, which
        // stops nothing by itself, hence the call below.
        if (m_session->reconnect(true) == TvMirrorSession::Reconnect::GaveUp)
            stopRadioview();
        break;
    case 1:
        m_loadingCover->show();
        break;
    case 2:
    case 3:
        m_loadingCover->hide();
        break;
    case 4:
        // Emitted before the stop, so a directly connected slot still sees the run's state.
        emit radioviewStopByServerSignal();
        stopRadioview();
        break;
    default:
        break;
    }
}

void VideoViewerWindow::resizeEvent(QResizeEvent *event)
{
    PreviewLog::debug(this, "resizeEvent");
    m_loadingCover->resize(event->size());
    QLOG_DEBUG() << "Resize event..." << event->size();
    // In a window 720 high, a bar 60 high goes to y = 660.
    m_bar->move(0, event->size().height() - m_bar->height());
    m_bar->show();
    m_bar->raise();
    QWidget::resizeEvent(event);
}
