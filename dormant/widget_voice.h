#pragma once

#include <QWidget>

namespace Ui {
class widget_voice;
}

// A small vertical volume popup (0 to 100) with the value shown above the slider.
class widget_voice : public QWidget {
    Q_OBJECT
public:
    explicit widget_voice(QWidget *parent);
    ~widget_voice() override;

    void applyScale(float factor);
    void setSliderPosition(int position);

signals:
    void sliderMoved(int value);

public slots:
    void dealSliderMove(int value);

private:
    Ui::widget_voice *ui;
};
