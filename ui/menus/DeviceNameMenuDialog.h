#pragma once

#include <QDialog>

namespace Ui {
class DeviceNameMenuDialog;
}

// Changes the client name, the name under which this PC introduces itself to receivers:
// one field of at most 16 characters, Cancel and Save. Saving writes "client_name" and
// then reports it; the settings popup shows, places and closes the dialog.
class DeviceNameMenuDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeviceNameMenuDialog(QWidget *parent);
    ~DeviceNameMenuDialog() override;

signals:
    void signalSaveEditEvent();
    void signalCancelEditEvent();

public slots:
    void rezieWindow(int screen);
    void on_btn_op_cancel_clicked();
    void on_btn_op_save_clicked();
    void on_btn_close_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class FieldLook { Editing, Resting };
    void applyFieldLook(FieldLook look);
    void applySize();
    void applyFonts();

    Ui::DeviceNameMenuDialog *m_ui;
};
