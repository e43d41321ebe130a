#pragma once

#include "DialogGetShorCut.h"

#include <QDialog>

namespace Ui {
class DialogShortcut;
}

namespace corvane::platform {
class GlobalShortcut;
}

// Holds the three desktop-wide hot keys (start/stop sharing, pause/resume sharing, mute)
// from its construction on, turns their presses into signals, and is the dialog in which
// they are changed.
class DialogShortcut : public QDialog {
    Q_OBJECT
public:
    explicit DialogShortcut(QWidget *parent);
    ~DialogShortcut() override;
    DialogShortcut(const DialogShortcut &) = delete;
    DialogShortcut &operator=(const DialogShortcut &) = delete;

    // Withdraws every registered hot key.
    void releaseShortcuts();
    void applyScale();
    DialogGetShorCut *captureDialog() { return &keyDialog; }

signals:
    void signal_start_cast();
    void signal_pause_cast();
    void signal_mute();

public slots:
    void on_btn_close_clicked();
    void on_btn_pause_resume_clicked();
    void shortCutKeyPauseCast();
    void shortCutKeyStartCast();
    void shortCutKeyMute();
    void toDefault();
    void setShortcutKey();
    void on_btn_start_end_clicked();
    void on_btn_mute_clicked();
    void changeShortcutKey();
    void on_btn_OK_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void editKey(int action);

    Ui::DialogShortcut *ui;
    DialogGetShorCut keyDialog;
    corvane::platform::GlobalShortcut *castHotKey = nullptr;
    corvane::platform::GlobalShortcut *pauseHotKey = nullptr;
    corvane::platform::GlobalShortcut *muteHotKey = nullptr;
    int currentAction = -1;
};
