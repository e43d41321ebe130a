#pragma once

#include "ViewerBarBase.h"

namespace Ui {
class desktop_radioview_menubar;
}

// The bottom bar of the windowed receiver view: 0 full screen, 1 sound off, 2 sound on,
// 3 close.
class desktop_radioview_menubar : public ViewerBarBase {
    Q_OBJECT
public:
    explicit desktop_radioview_menubar(QWidget *parent);
    ~desktop_radioview_menubar() override;
    desktop_radioview_menubar(const desktop_radioview_menubar &) = delete;
    desktop_radioview_menubar &operator=(const desktop_radioview_menubar &) = delete;

public slots:
    void on_btn_full_screen_clicked();

private:
    Ui::desktop_radioview_menubar *m_ui;
};
