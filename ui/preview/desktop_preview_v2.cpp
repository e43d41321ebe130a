/*
 * Ties the mirror session, the video view and the base window together. A start gives the
 * receiver's address to the session before the window is updated, and a stop likewise ends the
 * session first. In between, the status codes of the video view drive the window: they show or
 * hide the cover, ask the session to reconnect, or end the preview.
 */
#include "desktop_preview_v2.h"

#include "CommandChannelSlot.h"
#include "QsLog.h"
#include "TvMirrorSession.h"
#include "VideoPreview.h"
#include "ui_desktop_preview_v2.h"

#include <QEvent>

desktop_preview_v2::desktop_preview_v2(QWidget *parent)
    : PreviewWindow(parent)
    , ui(new Ui::desktop_preview_v2)
{
    ui->setupUi(this);
    // formOf() hands over the widgets of ui, so setupUi() must have run.
    buildPreview(formOf(ui), Traits());
    m_session = new TvMirrorSession(ui->imageLabel, channels(), QStringLiteral("desktop_preview_v2"), this);
    connect(ui->imageLabel, &VideoPreview::VideoLoadingStatus, this, &desktop_preview_v2::SLOT_VideoLoadingStatus);
}

desktop_preview_v2::~desktop_preview_v2()
{
    QLOG_DEBUG() << "desktop_preview_v2::~desktop_preview_v2";
    // The view is switched off and deleted by hand, while the session, a child of this window,
    // still exists; child clean-up comes only after this destructor. Deleting ui frees just the
    // struct of pointers.
    ui->imageLabel->setActive(false);
    delete ui->imageLabel;
    delete ui;
}

VideoPreview *desktop_preview_v2::videoView() const
{
    return ui->imageLabel;
}

QLabel *desktop_preview_v2::loadingCover() const
{
    return ui->mLoadingLabel;
}

void desktop_preview_v2::startPreview(const QString &receiverIp, const QString &localIp)
{
    m_serverIp = receiverIp;
    m_session->start(receiverIp);
    showStarted(receiverIp, localIp);
    QLOG_DEBUG() << "desktop_preview_v2::startPreview" << " ip:" << receiverIp;
}

void desktop_preview_v2::stopPreview()
{
    m_session->stop();
    hideStopped();
    QLOG_DEBUG() << "desktop_preview_v2::stopPreview" << " over";
}

// The window keeps its shape until the next start.
void desktop_preview_v2::resetServerRotation(int degrees)
{
    QLOG_DEBUG() << "desktop_preview_v2::resetServerRotation" << " rotation " << degrees;
}

bool desktop_preview_v2::isPreviewStarted()
{
    // Visibility stands for the running preview, so a hidden window counts as not started.
    return isVisible();
}

// The cover lies over the whole video view (the view lays out only its renderer).
bool desktop_preview_v2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->imageLabel && event->type() == QEvent::Resize)
        ui->mLoadingLabel->setGeometry(ui->imageLabel->rect());
    return PreviewWindow::eventFilter(watched, event);
}

void desktop_preview_v2::SLOT_VideoLoadingStatus(int status)
{
    QLOG_DEBUG() << "Preview loading status: " << status;
    switch (status) {
    case 0:
        // The cover goes before the retry, and status 1 brings it back. The window stays open
        // unless the session answers GaveUp.
        ui->mLoadingLabel->hide();
        // A hidden window only counts the time-out.
        if (m_session->reconnect(isVisible()) == TvMirrorSession::Reconnect::GaveUp)
            stopPreview();
        break;
    case 1:
        ui->mLoadingLabel->show();
        break;
    case 2:
    case 3:
        ui->mLoadingLabel->hide();
        break;
    case 4:
        // Emitted ahead of the stop, so directly connected slots run before the session ends.
        emit previewStopByServerSignal();
        stopPreview();
        break;
    default:
        break;
    }
}
