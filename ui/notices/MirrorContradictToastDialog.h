#pragma once

#include "ToastDialog.h"

namespace Ui {
class MirrorContradictToastDialog;
}

// Mirroring was asked for while the preview with remote control is open; the two cannot
// run together. It only informs: nothing listens to its signal.
class MirrorContradictToastDialog : public ToastDialog {
    Q_OBJECT
public:
    explicit MirrorContradictToastDialog(QWidget *parent);
    ~MirrorContradictToastDialog() override;

signals:
    void signalCancelRequest();

public slots:
    void on_btn_op_ok_clicked();
    void on_btn_close_clicked();

protected:
    void retranslate() override;

private:
    Ui::MirrorContradictToastDialog *m_ui;
};
