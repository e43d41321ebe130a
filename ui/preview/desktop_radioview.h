#pragma once

#include "desktop_radioview_control.h"

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class PictureLoaderSlot;
class QLabel;
class desktop_radioview_menubar;

namespace Ui {
class desktop_radioview;
}

// The main window's windowed view of the receiver's screen: pulled still pictures with
// rounded corners in a black label, and the windowed bottom bar, whose clicks go on to the
// main window. It sends nothing to the receiver.
class desktop_radioview : public QWidget, public desktop_radioview_control {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 16;

    explicit desktop_radioview(QWidget *parent);
    ~desktop_radioview() override;
    desktop_radioview(const desktop_radioview &) = delete;
    desktop_radioview &operator=(const desktop_radioview &) = delete;

    void startRadioview(const QString &receiverIp, const QString &peer) override;
    void setServerRotation(int degrees) override;
    void resetServerRotation(int degrees) override;
    void stopRadioview() override;
    bool isRadioviewStarted() override;
    WId windowId() override;

    QLabel *pictureLabel() const;
    desktop_radioview_menubar *menubar() const { return m_menubar; }
    QSize viewSize() const { return m_viewSize; }
    int rotation() const { return m_rotation; }
    // Shows one picture as the loader delivers it.
    void showPicture(const QByteArray &picture);
    // The picture with its corners outside a rounded rectangle made transparent.
    static QPixmap roundedPixmap(const QPixmap &source, int radius);

signals:
    void menuButtonClickSignal(int index);

public slots:
    void onMenuClicked(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Ui::desktop_radioview *ui;
    PictureLoaderSlot *m_imageLoader;
    desktop_radioview_menubar *m_menubar;
    int m_rotation = 0;
    QSize m_viewSize { -1, -1 };
    QString m_serverIp;
};
