#pragma once

#include <QSlider>

// A slider whose value jumps to the point clicked with the left button (top of a vertical
// slider is its maximum) before the usual press handling.
class MySlider : public QSlider {
    Q_OBJECT
public:
    explicit MySlider(QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
