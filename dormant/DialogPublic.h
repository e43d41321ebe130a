#pragma once

#include <QDialog>

class QLabel;
namespace Ui {
class DialogPublic;
}

// One modal box of three pages: answer a cast invitation (Accept, Deny), wait for a cast
// request (Cancel), or read a message (OK). Showing a page while the box is open first
// rejects the open box.
class DialogPublic : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMessageCloseDelayMs = 100;

    explicit DialogPublic(QWidget *parent);
    ~DialogPublic() override;

    // The title is accepted and not shown.
    void showConfirm(const QString &title, const QString &message);
    void showRequest(const QString &title, const QString &message);
    void showMessage(const QString &title, const QString &message);

signals:
    void cancelRequestSignal();
    void allowInviteCastSignal();
    void denyInviteCastSignal();

private slots:
    void on_btn_cancel_clicked();
    void on_btn_ok_clicked();
    void on_btn_cancel_request_clicked();
    void on_btn_OK_msg_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPage(QWidget *page, QLabel *label, const QString &message);

    Ui::DialogPublic *ui;
};
