#pragma once

#include <QWidget>

#include <memory>

class VideoOutputWidget;
class VideoPreviewImpl;

// The widget the windows embed to show the box's mirrored screen. The first one built
// starts the mirror receiver. Loading status: 0 timed out, 1 loading, 2 first frame shown,
// 3 stopped, 4 ended by the box.
class VideoPreview : public QWidget {
    Q_OBJECT
public:
    explicit VideoPreview(QWidget *parent);
    ~VideoPreview() override;

    void setActive(bool on);
    // Shortens the 10000 ms loading time-out.
    void setLoadingTimeoutMs(int timeoutMs);
    VideoOutputWidget *output() const { return m_output; }

signals:
    void VideoLoadingStatus(int status);

public slots:
    void SLOT_VideoLoadingStatus(int status);

private:
    VideoOutputWidget *m_output;
    std::unique_ptr<VideoPreviewImpl> m_impl;
};
