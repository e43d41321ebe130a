#pragma once

#include "PreviewWindow.h"

class QLabel;
class TvMirrorSession;
class VideoPreview;

namespace Ui {
class desktop_preview_v2;
}

// The preview window for receivers that mirror their screen to the PC as live video: the
// receiver is asked to mirror ("TVMirrorStart") while the preview runs, a black cover hides
// the video while it loads, and a video that does not come is asked for again twice per run.
class desktop_preview_v2 : public PreviewWindow {
    Q_OBJECT
public:
    explicit desktop_preview_v2(QWidget *parent = nullptr);
    ~desktop_preview_v2() override;
    desktop_preview_v2(const desktop_preview_v2 &) = delete;
    desktop_preview_v2 &operator=(const desktop_preview_v2 &) = delete;

    void startPreview(const QString &receiverIp, const QString &localIp) override;
    void resetServerRotation(int degrees) override;
    void stopPreview() override;
    bool isPreviewStarted() override;

    VideoPreview *videoView() const;
    QLabel *loadingCover() const;
    const TvMirrorSession *session() const { return m_session; }

signals:
    void previewStopByServerSignal();

public slots:
    void SLOT_VideoLoadingStatus(int status);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::desktop_preview_v2 *ui;
    TvMirrorSession *m_session;
};
