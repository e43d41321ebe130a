#pragma once

#include <QDialog>
#include <QPointer>

struct ReceiverEntry;
class QThread;
namespace Ui {
class PassWorddialog;
}

// A small title-bar dialog that asks for a receiver's password (letters and digits, at most
// 6) and checks it with the receiver before it closes with accept().
class PassWorddialog : public QDialog {
    Q_OBJECT
public:
    explicit PassWorddialog(QWidget *parent);
    ~PassWorddialog() override;

    // True without showing anything when the receiver needs no password; else true when
    // the dialog ended accepted. False at once while the dialog is already shown.
    bool checkDevice(const ReceiverEntry *receiver);
    bool checkIp(const QString &ip);

signals:
    void SignalNotifyStatus(int status);

private slots:
    void on_btn_close_clicked();
    void on_btn_Cancel_clicked();
    void on_btn_OK_clicked();
    void changeLayoutStatus(int status);
    void doWork();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void resetPrompt();

    Ui::PassWorddialog *ui;
    QPointer<QThread> workerThread;
    const ReceiverEntry *entry = nullptr;
    QString password;
    QString address;
    bool byAddress = false;
};
