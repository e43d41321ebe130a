#pragma once

#include <QWidget>

namespace Ui {
class mirror_voice_widget;
}

// The volume popup under the main window's voice button: a vertical slider from 0 to 100 with
// the value and "%" above it. Every value change is reported; the main window stores and
// applies the volume, and shows, places and hides the popup.
class mirror_voice_widget : public QWidget {
    Q_OBJECT
public:
    explicit mirror_voice_widget(QWidget *parent);
    ~mirror_voice_widget() override;
    mirror_voice_widget(const mirror_voice_widget &) = delete;
    mirror_voice_widget &operator=(const mirror_voice_widget &) = delete;

    void setSliderPosition(int position);
    void setFontScale(float scale);
    void applyScale();

signals:
    void sliderMoved(int value);

public slots:
    void dealSliderMove(int value);
    void rezieWindow(int screen);

private:
    Ui::mirror_voice_widget *m_ui;
    float m_scale = 1.0f;
};
