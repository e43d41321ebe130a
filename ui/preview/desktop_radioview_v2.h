#pragma once

#include "VideoViewerWindow.h"

class desktop_radioview_menubar;

namespace Ui {
class desktop_radioview_v2;
}

// The windowed twin of the full-screen video view, with the windowed bottom bar; the
// program never builds it.
class desktop_radioview_v2 : public VideoViewerWindow {
    Q_OBJECT
public:
    explicit desktop_radioview_v2(QWidget *parent = nullptr);
    ~desktop_radioview_v2() override;
    desktop_radioview_v2(const desktop_radioview_v2 &) = delete;
    desktop_radioview_v2 &operator=(const desktop_radioview_v2 &) = delete;

    desktop_radioview_menubar *menubar() const { return m_menubar; }

signals:
    void menuButtonClickSignal(int index);

public slots:
    void onMenuClicked(int index);

private:
    Ui::desktop_radioview_v2 *ui;
    desktop_radioview_menubar *m_menubar;
};
