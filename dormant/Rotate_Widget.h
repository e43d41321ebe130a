#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

// The spinning image of the loading dialog: every 20 ms a repaint turns it 10 degrees
// further. The angle is shared by every instance, so two visible spinners turn twice as fast.
class Rotate_Widget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRepaintMs = 20;

    explicit Rotate_Widget(QWidget *parent);

    static int angle() { return rotateAngle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap image;
    QTimer *timer;
    static int rotateAngle;
};
