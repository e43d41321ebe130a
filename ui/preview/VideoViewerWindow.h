#pragma once

#include "desktop_radioview_control.h"

#include <QWidget>

class CommandChannelSlot;
class QLabel;
class TvMirrorSession;
class VideoPreview;
class desktop_eventhelper;

// What both video viewer windows share: the receiver mirrors its screen into the video
// view on request, a black cover hides it while it loads, a video that does not come is
// asked for again twice per run, and the bottom bar sits on the video's lower edge.
class VideoViewerWindow : public QWidget, public desktop_radioview_control {
    Q_OBJECT
public:
    ~VideoViewerWindow() override;

    void startRadioview(const QString &receiverIp, const QString &peer) override;
    void setServerRotation(int degrees) override;
    void resetServerRotation(int degrees) override;
    void stopRadioview() override;
    bool isRadioviewStarted() override;
    WId windowId() override;

    void showRadioview();
    void hideRadioview();

    int rotation() const { return m_rotation; }
    VideoPreview *videoView() const { return m_imageLabel; }
    QLabel *loadingCover() const { return m_loadingCover; }
    desktop_eventhelper *eventHelper() const;
    const TvMirrorSession *session() const { return m_session; }

signals:
    void radioviewStopByServerSignal();

public slots:
    void SLOT_VideoLoadingStatus(int status);

protected:
    explicit VideoViewerWindow(QWidget *parent);
    // The construction steps that need the subclass's form and bar.
    void buildViewer(VideoPreview *imageLabel, QLabel *loadingCover, QWidget *bar);

    void resizeEvent(QResizeEvent *event) override;

private:
    VideoPreview *m_imageLabel = nullptr;
    QLabel *m_loadingCover = nullptr;
    QWidget *m_bar = nullptr;
    CommandChannelSlot *m_channels;
    TvMirrorSession *m_session = nullptr;
    int m_rotation = 0;
    bool m_started = false;
};
