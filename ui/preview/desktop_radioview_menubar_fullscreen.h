#pragma once

#include "ViewerBarBase.h"

namespace Ui {
class desktop_radioview_menubar_fullscreen;
}

// The bottom bar of the full-screen receiver view: 0 back to the window, 1 sound off,
// 2 sound on, 3 close.
class desktop_radioview_menubar_fullscreen : public ViewerBarBase {
    Q_OBJECT
public:
    explicit desktop_radioview_menubar_fullscreen(QWidget *parent);
    ~desktop_radioview_menubar_fullscreen() override;
    desktop_radioview_menubar_fullscreen(const desktop_radioview_menubar_fullscreen &) = delete;
    desktop_radioview_menubar_fullscreen &operator=(const desktop_radioview_menubar_fullscreen &) = delete;

public slots:
    void on_btn_normal_screen_clicked();

private:
    Ui::desktop_radioview_menubar_fullscreen *m_ui;
};
