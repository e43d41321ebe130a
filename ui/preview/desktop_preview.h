#pragma once

#include "PreviewWindow.h"

#include <QSize>

class PictureLoaderSlot;
class QLabel;

namespace Ui {
class desktop_preview;
}

// The preview window for receivers without the video preview: still pictures of the
// receiver's screen, pulled about five times a second, in a plain label. A turned receiver
// gets a window of its shape.
class desktop_preview : public PreviewWindow {
    Q_OBJECT
public:
    static constexpr int kNormalWidth = 802;
    static constexpr int kRotationSettleMs = 1000;

    explicit desktop_preview(QWidget *parent = nullptr);
    ~desktop_preview() override;
    desktop_preview(const desktop_preview &) = delete;
    desktop_preview &operator=(const desktop_preview &) = delete;

    void startPreview(const QString &receiverIp, const QString &localIp) override;
    void resetServerRotation(int degrees) override;
    void stopPreview() override;
    bool isPreviewStarted() override;

    QLabel *pictureLabel() const;
    // The size wide pictures are shrunk to: the picture area of the normal geometry.
    QSize viewSize() const { return m_viewSize; }
    void showPicture(const QByteArray &picture);

public slots:
    void showNormalWindow() override;

private:
    Ui::desktop_preview *ui;
    PictureLoaderSlot *m_imageLoader;
    QSize m_viewSize { -1, -1 };
};
