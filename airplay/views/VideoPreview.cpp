/*
 * Puts an output widget into a layout without margins and registers an implementation object,
 * which draws to it, with the shared server. Settings pass down to that object; its loading status
 * comes back through the slot and leaves as this widget's signal.
 */
#include "VideoPreview.h"

#include "VideoOutputWidget.h"
#include "VideoPreviewImpl.h"
#include "VideoPreviewServer.h"

#include <QVBoxLayout>

// The header declares m_output before m_impl, so the output exists when the implementation
// receives it.
VideoPreview::VideoPreview(QWidget *parent)
    : QWidget(parent)
    , m_output(new VideoOutputWidget(this))
    , m_impl(std::make_unique<VideoPreviewImpl>(m_output))
{
    VideoPreviewServer::instance()->addPreview(m_impl.get());
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_output);
    setLayout(layout);
    connect(m_impl.get(), &VideoPreviewImpl::VideoLoadingStatus, this, &VideoPreview::SLOT_VideoLoadingStatus);
}

VideoPreview::~VideoPreview()
{
    // Waits out a frame being drawn, so none reaches the renderer once it is gone.
    VideoPreviewServer::instance()->removePreview(m_impl.get());
}

void VideoPreview::setActive(bool on)
{
    m_impl->setActive(on);
}

void VideoPreview::setLoadingTimeoutMs(int timeoutMs)
{
    m_impl->setLoadingTimeoutMs(timeoutMs);
}

void VideoPreview::SLOT_VideoLoadingStatus(int status)
{
    emit VideoLoadingStatus(status);
}
