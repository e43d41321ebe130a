#pragma once

#include <QSlider>

// The volume slider: a left click moves the value straight to the clicked point (the top of a
// vertical slider is its maximum), then the usual press handling starts a drag from there.
class VoiceSlider : public QSlider {
    Q_OBJECT
public:
    explicit VoiceSlider(QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
