#pragma once

#include "ToastDialog.h"

#include <QString>

namespace Ui {
class PassWordToastDialog;
}

// Asks for the PIN code of a receiver that protects its connection with one: up to
// eight ASCII letters or digits. OK or Return in the field hands the text over; Cancel
// or the close button withdraws. Whether the PIN is right is for the main window to say.
class PassWordToastDialog : public ToastDialog {
    Q_OBJECT
public:
    explicit PassWordToastDialog(QWidget *parent);
    ~PassWordToastDialog() override;

    // Names the receiver in the title, cut at the right end when it does not fit.
    void setDeviceName(const QString &name);
    QString deviceName() const { return m_deviceName; }

    // Shows the toast with an empty field that has the keyboard focus.
    void showToast() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The typed text, possibly empty; the toast is already hidden.
    void signalPasswordInputOKEvent(const QString &password);
    // The presenter withdrew; the toast is already hidden.
    void signalPasswordInputCancelEvent();

public slots:
    void on_btn_op_cancel_clicked();
    void on_btn_op_ok_clicked();
    void on_btn_close_clicked();

protected:
    void retranslate() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The field's look while it has the keyboard focus (a blue halo) or not (grey).
    void applyFieldLook(bool focused);

    Ui::PassWordToastDialog *m_ui;
    QString m_deviceName;
};
