#pragma once

#include <QDialog>

namespace Ui {
class DialogLoading;
}

// "Connecting..." with a spinner and Cancel, or "Checking for update..." with the spinner
// alone (only its owner closes that page).
class DialogLoading : public QDialog {
    Q_OBJECT
public:
    explicit DialogLoading(QWidget *parent);
    ~DialogLoading() override;

    void showLoading(bool connecting);

signals:
    void cancelConnectSignal();

private slots:
    void on_btn_cancel_request_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::DialogLoading *ui;
};
