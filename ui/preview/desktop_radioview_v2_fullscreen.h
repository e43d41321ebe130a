#pragma once

#include "VideoViewerWindow.h"

class desktop_radioview_menubar_fullscreen;

namespace Ui {
class desktop_radioview_v2_fullscreen;
}

// The full-screen view of the receiver's screen as live video, the one the main window uses.
// It is shown and hidden by the main window; starting and stopping do not change that.
class desktop_radioview_v2_fullscreen : public VideoViewerWindow {
    Q_OBJECT
public:
    explicit desktop_radioview_v2_fullscreen(QWidget *parent = nullptr);
    ~desktop_radioview_v2_fullscreen() override;
    desktop_radioview_v2_fullscreen(const desktop_radioview_v2_fullscreen &) = delete;
    desktop_radioview_v2_fullscreen &operator=(const desktop_radioview_v2_fullscreen &) = delete;

    desktop_radioview_menubar_fullscreen *menubar() const { return m_menubar; }

signals:
    void fullScreenMenuButtonClickSignal(int index);

public slots:
    void onMenuClicked(int index);

private:
    Ui::desktop_radioview_v2_fullscreen *ui;
    desktop_radioview_menubar_fullscreen *m_menubar;
};
