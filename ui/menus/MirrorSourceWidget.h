#pragma once

#include "MenuPopup.h"

namespace Ui {
class MirrorSourceWidget;
}

// The mirror-source popup of the main window: mirror the main screen ("extend_screen_enable"
// 0) or extend the desktop to a virtual monitor (1). A click stores the choice and reports
// the change; the main window shows, places and hides the popup.
class MirrorSourceWidget : public MenuPopup {
    Q_OBJECT
public:
    explicit MirrorSourceWidget(QWidget *parent);
    ~MirrorSourceWidget() override;
    MirrorSourceWidget(const MirrorSourceWidget &) = delete;
    MirrorSourceWidget &operator=(const MirrorSourceWidget &) = delete;

signals:
    void signalMirrorSourceChanged();

public slots:
    void slotChecked(int type);

private:
    void initRows();

    Ui::MirrorSourceWidget *m_ui;
};
