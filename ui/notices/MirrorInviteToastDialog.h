#pragma once

#include "ToastDialog.h"

namespace Ui {
class MirrorInviteToastDialog;
}

// The receiver's moderator invites the PC to mirror: Refuse or Accept. Closing it
// refuses. It does not time out by itself; the main window hides it when the
// invitation ends.
class MirrorInviteToastDialog : public ToastDialog {
    Q_OBJECT
public:
    explicit MirrorInviteToastDialog(QWidget *parent);
    ~MirrorInviteToastDialog() override;

signals:
    void signalAllowInviteCastEvent();
    void signalDenyInviteCastEvent();

public slots:
    void on_btn_op_refuse_clicked();
    void on_btn_op_accept_clicked();
    void on_btn_close_clicked();

protected:
    void retranslate() override;

private:
    Ui::MirrorInviteToastDialog *m_ui;
};
