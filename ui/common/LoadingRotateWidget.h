#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QPainter;
class QTimer;

// The spinning loading icon: a transparent child widget that turns one picture about its
// centre, ten degrees at every repaint, repainted every 100 ms while it is shown. Its owner
// sizes it; the picture is loaded and scaled at each resize.
class LoadingRotateWidget : public QWidget {
    Q_OBJECT
public:
    explicit LoadingRotateWidget(QWidget *parent);

    // Chooses the picture by type number (1 to 7); takes effect at the next resize.
    void setLoadingType(int type);
    int loadingType() const { return m_type; }
    QString iconPath() const { return m_iconPath; }
    QSize iconSize() const { return m_scaledIcon.size(); }

    // The angle every spinner of the process turns to, advanced by each repaint.
    static int sharedAngle();
    static void resetSharedAngle();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void turn();
    void keepBackground(const QPainter &painter, const QRegion &painted);
    void forgetBackground();

    int m_type = 0;
    QString m_iconPath;
    QPixmap m_scaledIcon;
    QTimer *m_repaintTimer;
    // What the window shows under the spinner, without it, and where in the window the
    // spinner stood then.
    QImage m_background;
    QPoint m_backgroundAt;
};
