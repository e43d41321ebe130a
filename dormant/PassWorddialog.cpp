/*
 * Asks for a password in a modal loop while a worker thread does the checking. OK stores the text
 * and starts doWork(), whose result comes back through SignalNotifyStatus to changeLayoutStatus().
 * Status 0 means a check is starting, 1 that the password was accepted, and any other value that
 * it was not. The worker reads the dialog's members directly, so they must outlive it.
 */
#include "PassWorddialog.h"
#include "ui_PassWorddialog.h"

#include "DialogScale.h"
#include "ReceiverEntry.h"
#include "ReceiverPasswordCheck.h"
#include "WorkerThread.h"

#include <QRegularExpressionValidator>

PassWorddialog::PassWorddialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PassWorddialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    const int width = int(quarterScreenWidth() * 0.75);
    setFixedSize(width, int(width * 0.5));
    ui->lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$")), ui->lineEdit));
    ui->lineEdit->setMaxLength(6);
    connect(this, &PassWorddialog::SignalNotifyStatus, this, &PassWorddialog::changeLayoutStatus);
}

PassWorddialog::~PassWorddialog()
{
    // The worker uses this object, so it has to end before anything is destroyed.
    waitForWorker(workerThread);
    delete ui;
}

bool PassWorddialog::checkDevice(const ReceiverEntry *receiver)
{
    byAddress = false;
    if (isVisible() || !receiver)
        return false;
    // Only the pointer is kept and doWork() reads its ip later, so the entry must stay alive until
    // the check is over.
    entry = receiver;
    resetPrompt();
    if (!entry->needsPassword())
        return true;
    return exec() == QDialog::Accepted;
}

bool PassWorddialog::checkIp(const QString &ip)
{
    byAddress = true;
    if (isVisible())
        return false;
    resetPrompt();
    address = ip;
    return exec() == QDialog::Accepted;
}

void PassWorddialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
    ui->lineEdit->setFocus();
}

void PassWorddialog::resetPrompt()
{
    ui->stackedWidget->setCurrentIndex(0);
    ui->label->setStyleSheet(QStringLiteral("color: black;"));
    ui->label->setText(tr("str_input_password"));
}

void PassWorddialog::on_btn_close_clicked()
{
    reject();
}

void PassWorddialog::on_btn_Cancel_clicked()
{
    reject();
}

void PassWorddialog::on_btn_OK_clicked()
{
    if (isWorkerRunning(workerThread))
        return; // one check at a time; its answer is on its way
    // Sent from the dialog's own thread, so the page changes at once, before the worker starts.
    emit SignalNotifyStatus(0);
    password = ui->lineEdit->text().trimmed();
    workerThread = startWorkerThread(this, &PassWorddialog::doWork);
}

void PassWorddialog::doWork()
{
    const int result = ReceiverPasswordCheck::run(byAddress ? address : entry->ip, password);
    // Sent from the worker, so the slot is queued to the dialog's thread. There it can wait for
    // this thread, which the quit() below lets end.
    emit SignalNotifyStatus(result);
    QThread::currentThread()->quit();
}

void PassWorddialog::changeLayoutStatus(int status)
{
    // Status 0 comes before the new worker is started, so there is nothing to wait for.
    if (status != 0)
        waitForWorker(workerThread); // the check's answer: its thread is ending
    switch (status) {
    case 0:
        ui->stackedWidget->setCurrentIndex(1);
        break;
    case 1:
        ui->stackedWidget->setCurrentIndex(0);
        accept();
        break;
    // The dialog stays open with the message in red, ready for another try.
    default:
        ui->stackedWidget->setCurrentIndex(0);
        ui->label->setStyleSheet(QStringLiteral("color: red;"));
        ui->label->setText(tr("str_password_erro"));
        ui->lineEdit->setFocus();
        break;
    }
}
