#pragma once

#include "ToastDialog.h"

// What the toasts share that wait for the receiver to answer a cast request: a single
// Cancel that withdraws the request. The signal goes out before the toast closes, so
// the main window withdraws while the toast is still up.
class RequestWaitToastDialog : public ToastDialog {
    Q_OBJECT
public:
    using ToastDialog::ToastDialog;

signals:
    // The presenter gave up waiting.
    void signalCancelRequest();

public slots:
    void on_btn_op_cancel_clicked();
    void on_btn_close_clicked();
};
