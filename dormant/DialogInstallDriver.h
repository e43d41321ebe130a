#pragma once

#include <QDialog>

namespace Ui {
class DialogInstallDriver;
}

// Tells the presenter that the virtual display driver must be installed before the
// extended screen can be cast, and on "Install" starts the display expansion program. Built
// hidden and modal; whether the install is needed is corvane::platform::isDriverInstallNeeded().
class DialogInstallDriver : public QDialog {
    Q_OBJECT
public:
    explicit DialogInstallDriver(QWidget *parent);
    ~DialogInstallDriver() override;

private slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_close_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::DialogInstallDriver *ui;
};

// Starts "PlovexPublicExpand.exe" from the application folder, without arguments and
// without a shell; whether it started is not examined.
void runExpandProgram();

// The text in the system's 8-bit encoding, newly allocated with malloc and zero-terminated,
// handed to the caller, who frees it. Always 0.
int toOemString(const wchar_t *text, char **result);
