#pragma once

#include "BgraFrameConverter.h"
#include "VideoFrame.h"
#include "VideoRenderer.h"

#include <QImage>
#include <QMutex>
#include <QWidget>

#include <atomic>

// Paints the latest frame handed to it, stretched over the whole widget (black before the
// first and after an empty frame). Frames may come from any thread; decoded 4:2:0 pictures
// are taken as they are and converted at the widget's size when painted, on the GUI
// thread, so the decoder never waits for a conversion and a picture replaced before it
// was painted costs none.
class VideoOutputWidget : public QWidget, public VideoRenderer {
    Q_OBJECT
public:
    explicit VideoOutputWidget(QWidget *parent);

    bool isSupported(int pixelFormat) const override;
    void receive(const VideoFrame &frame) override;
    QSize rendererSize() const override;

    // The latest picture as it is drawn, at the widget's size for a 4:2:0 frame; null
    // before the first and after an empty frame. GUI thread.
    QImage currentImage() const;
    // Pictures painted so far, each counted once however often it is repainted.
    int picturesShown() const { return m_picturesShown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updatePicture() const;

    mutable QMutex m_mutex;
    VideoFrame m_frame;
    quint64 m_frameNumber = 0;
    std::atomic<bool> m_updateQueued { false };
    std::atomic<int> m_width;
    std::atomic<int> m_height;

    // GUI thread only: the latest frame as drawn, kept while frame and size stay.
    mutable BgraFrameConverter m_converter;
    mutable QImage m_picture;
    mutable quint64 m_pictureNumber = 0;
    quint64 m_shownNumber = 0;
    int m_picturesShown = 0;
};
