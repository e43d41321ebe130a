#pragma once

#include "VideoRenderer.h"

#include <QImage>
#include <QMutex>
#include <QWidget>

#include <atomic>

// Paints the latest frame handed to it, stretched over the whole widget (black before the
// first and after an empty frame). Frames may come from any thread.
class VideoOutputWidget : public QWidget, public VideoRenderer {
    Q_OBJECT
public:
    explicit VideoOutputWidget(QWidget *parent);

    bool isSupported(int pixelFormat) const override;
    void receive(const VideoFrame &frame) override;
    QSize rendererSize() const override;

    QImage currentImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    mutable QMutex m_mutex;
    QImage m_image;
    std::atomic<int> m_width;
    std::atomic<int> m_height;
};
