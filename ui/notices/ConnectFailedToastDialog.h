#pragma once

#include "ToastDialog.h"

namespace Ui {
class ConnectFailedToastDialog;
}

// Connecting to a receiver failed: a failure icon and three things to check. Both of
// its buttons only close it. The main window shows it 14 s right of centre.
class ConnectFailedToastDialog : public ToastDialog {
    Q_OBJECT
public:
    explicit ConnectFailedToastDialog(QWidget *parent);
    ~ConnectFailedToastDialog() override;

signals:
    // Declared for the main window's wiring but never emitted: the toast only informs.
    void signalCancelRequest();

public slots:
    void on_btn_op_cancel_clicked();
    void on_btn_close_clicked();

protected:
    void retranslate() override;

private:
    // Nothing hides this toast but the presenter.
    using ToastDialog::hideToast;

    Ui::ConnectFailedToastDialog *m_ui;
};
