#pragma once

#include "ToastDialog.h"

// What the refusal and time-out toasts share: Cancel or Request, each click closing the
// toast before its one signal goes out. The toasts differ only in their forms.
class RequestAgainToastDialog : public ToastDialog {
    Q_OBJECT
public:
    using ToastDialog::ToastDialog;

signals:
    // The presenter wants the request sent again.
    void signalAllowRequestAgain();
    // The presenter gives up.
    void signalCancelRequestAgain();

public slots:
    void on_btn_op_cancel_clicked();
    void on_btn_op_request_clicked();
    void on_btn_close_clicked();
};
