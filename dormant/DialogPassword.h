#pragma once

#include <QDialog>
#include <QPointer>

struct ReceiverEntry;
class QThread;
namespace Ui {
class DialogPassword;
}

// The larger password dialog: an input page (at most 8 letters or digits, shown in upper
// case), a loading page and a retry page. It checks the password with the receiver before it
// closes with accept(); a password handed in by the caller can be tried at once.
class DialogPassword : public QDialog {
    Q_OBJECT
public:
    explicit DialogPassword(QWidget *parent);
    ~DialogPassword() override;

    bool checkDevice(const ReceiverEntry *receiver);
    // A handed-in password with CR, LF or NUL is refused: the field stays empty and nothing is tried.
    bool checkIp(const QString &ip, const QString &name, const QString &handedPassword, bool tryAtOnce);
    void showRetryOnly();
    QString verifiedPassword() const { return m_verifiedPassword; }
    void resetInput();

signals:
    void SignalNotifyStatus(int status);

private slots:
    void on_btn_cancel_2_clicked();
    void on_btn_cancel_clicked();
    void on_btn_ok_clicked();
    void doWork();
    void changeLayoutStatus(int status);
    void on_btn_retry_clicked();
    void on_btn_reinput_clicked();
    void textChangedEvent(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::DialogPassword *ui;
    QPointer<QThread> workerThread;
    const ReceiverEntry *entry = nullptr;
    QString password;
    QString m_verifiedPassword;
    QString address;
    bool byAddress = false;
    bool retryOnly = false;
    bool autoTry = false;
};
