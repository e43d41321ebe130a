#pragma once

#include "ToastDialog.h"

namespace Ui {
class ShareItemsErrorToastDialog;
}

// A shared file failed to open on the receiver: Cancel or Resend.
class ShareItemsErrorToastDialog : public ToastDialog {
    Q_OBJECT
public:
    explicit ShareItemsErrorToastDialog(QWidget *parent);
    ~ShareItemsErrorToastDialog() override;

signals:
    void signalCancelShareItems();
    void signalResendShareItems();

public slots:
    void on_btn_op_cancel_clicked();
    void on_btn_op_resend_clicked();
    void on_btn_close_clicked();

protected:
    void retranslate() override;

private:
    Ui::ShareItemsErrorToastDialog *m_ui;
};
