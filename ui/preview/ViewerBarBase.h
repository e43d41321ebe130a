#pragma once

#include <QWidget>

// What the viewer windows' two bottom bars share: their indexes (0 the first button,
// which switches between window and full screen, 1 sound off, 2 sound on, 3 close), the
// translucent background, and the sound and close buttons' slots, which the forms reach by
// object name.
class ViewerBarBase : public QWidget {
    Q_OBJECT
public:
    ~ViewerBarBase() override;

signals:
    void onMenuClicked(int index);

public slots:
    void on_btn_voice_clicked(bool checked);
    void on_btn_close_clicked();

protected:
    explicit ViewerBarBase(QWidget *parent);
};
