/*
 * Asks for a password and has a worker thread check it, while the dialog's modal loop keeps
 * running. checkDevice and checkIp choose the target, prepare the input page and wait in exec().
 * OK copies the field into password and starts doWork, whose result travels through
 * SignalNotifyStatus to changeLayoutStatus; there 1 accepts and other answers lead to another try.
 */
#include "DialogPassword.h"
#include "ui_DialogPassword.h"

#include "DialogScale.h"
#include "DialogShadow.h"
#include "QsLog.h"
#include "ReceiverEntry.h"
#include "ReceiverPasswordCheck.h"
#include "WorkerThread.h"

#include <QRegularExpressionValidator>

DialogPassword::DialogPassword(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogPassword)
{
    ui->setupUi(this);
    const DialogScale scale = prepareFramelessDialog(this, Qt::WindowFlags(), 0.156, 300, 200);
    for (QWidget *text : { static_cast<QWidget *>(ui->label_title), static_cast<QWidget *>(ui->label_error_tip),
             static_cast<QWidget *>(ui->label_loading), static_cast<QWidget *>(ui->lineEdit) })
        setPixelFont(text, int(scale.factor * 18));
    for (QWidget *text : { static_cast<QWidget *>(ui->btn_ok), static_cast<QWidget *>(ui->btn_cancel),
             static_cast<QWidget *>(ui->btn_retry), static_cast<QWidget *>(ui->btn_cancel_2),
             static_cast<QWidget *>(ui->btn_reinput), static_cast<QWidget *>(ui->label_error_tip_2) })
        setPixelFont(text, int(scale.factor * 16));
    setPixelFont(ui->label_empty, int(scale.factor * 14));

    ui->lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{0,8}")), ui->lineEdit));
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &DialogPassword::textChangedEvent);
    // The automatic connection serves two cases: status 0, emitted on the dialog's own thread,
    // runs the slot at once, while the worker's result is queued to this thread, where widgets may
    // be touched.
    connect(this, &DialogPassword::SignalNotifyStatus, this, &DialogPassword::changeLayoutStatus);
}

DialogPassword::~DialogPassword()
{
    // doWork uses members of this object, so the thread has to end before they go.
    waitForWorker(workerThread);
    delete ui;
}

bool DialogPassword::checkDevice(const ReceiverEntry *receiver)
{
    byAddress = false;
    if (isVisible() || !receiver)
        return false;
    // Only the pointer is kept and doWork reads entry->ip later, so the receiver must outlive the
    // check.
    entry = receiver;
    autoTry = false;
    ui->label_title->setText(tr("input %1 password").arg(entry->name));
    resetInput();
    if (!entry->needsPassword())
        return true;
    return exec() == QDialog::Accepted;
}

bool DialogPassword::checkIp(const QString &ip, const QString &name, const QString &handedPassword, bool tryAtOnce)
{
    byAddress = true;
    retryOnly = false;
    if (isVisible())
        return false;
    resetInput();
    autoTry = false;
    address = ip;
    ui->label_title->setText(name.isEmpty() ? tr("input password") : tr("input %1 password").arg(name));
    QString handed = handedPassword;
    if (!ReceiverPasswordCheck::isSendable(handed)) {
        QLOG_WARN() << "DialogPassword::checkIp: the handed-in password holds a line break or NUL; refused";
        handed.clear();
    }
    if (!handed.isEmpty())
        ui->lineEdit->setText(handed);
    if (tryAtOnce && !handed.isEmpty()) {
        on_btn_ok_clicked();
        autoTry = true; // after the start: the answer arrives queued, once the modal loop runs
    }
    return exec() == QDialog::Accepted;
}

// Returns at once, unlike checkIp, since show() starts no event loop of its own.
void DialogPassword::showRetryOnly()
{
    retryOnly = true;
    setModal(true);
    ui->stackedWidget->setCurrentIndex(3);
    show();
}

void DialogPassword::resetInput()
{
    ui->lineEdit->clear();
    ui->lineEdit->setFocus();
    ui->stackedWidget->setCurrentIndex(0);
    ui->label_empty->hide();
}

void DialogPassword::textChangedEvent(const QString &text)
{
    if (!text.isEmpty())
        ui->label_empty->hide();
    const QString upper = text.toUpper();
    if (upper != text) {
        // setText moves the cursor to the end, so its position is put back for typing in the
        // middle. The call enters this slot once more, now with text already in upper case, and
        // stops there.
        const int cursor = ui->lineEdit->cursorPosition();
        ui->lineEdit->setText(upper);
        ui->lineEdit->setCursorPosition(cursor);
    }
}

void DialogPassword::on_btn_ok_clicked()
{
    // This also keeps password unchanged while the worker reads it.
    if (isWorkerRunning(workerThread))
        return; // one check at a time; its answer is on its way
    password = ui->lineEdit->text().trimmed();
    if (password.isEmpty()) {
        ui->label_empty->show();
        ui->lineEdit->setFocus();
        return;
    }
    ui->label_empty->hide();
    // Handled directly, so the loading page is up before the worker starts.
    emit SignalNotifyStatus(0);
    workerThread = startWorkerThread(this, &DialogPassword::doWork);
}

void DialogPassword::doWork()
{
    const int result = ReceiverPasswordCheck::run(byAddress ? address : entry->ip, password);
    // Queued to the dialog's thread before this thread's event loop is told to quit.
    emit SignalNotifyStatus(result);
    QThread::currentThread()->quit();
}

void DialogPassword::changeLayoutStatus(int status)
{
    if (status != 0)
        waitForWorker(workerThread); // the check's answer: its thread is ending
    switch (status) {
    case 0:
        ui->stackedWidget->setCurrentIndex(1);
        break;
    case 1:
        autoTry = false;
        // Takes the text that was checked, not what the field holds now.
        m_verifiedPassword = password;
        ui->stackedWidget->setCurrentIndex(0);
        accept();
        break;
    // Each status other than 0 and 1 counts as a failed check.
    default:
        if (autoTry) {
            // A handed-in password that fails returns quietly to the input.
            autoTry = false;
            ui->lineEdit->clear();
            ui->lineEdit->setFocus();
            ui->stackedWidget->setCurrentIndex(0);
            ui->label_empty->hide();
        } else {
            ui->stackedWidget->setCurrentIndex(3);
        }
        break;
    }
}

void DialogPassword::on_btn_cancel_2_clicked()
{
    reject();
}

void DialogPassword::on_btn_cancel_clicked()
{
    reject();
}

void DialogPassword::on_btn_retry_clicked()
{
    resetInput();
}

void DialogPassword::on_btn_reinput_clicked()
{
    resetInput();
    // After showRetryOnly the dialog stands without a check to repeat, so this button closes it.
    if (retryOnly)
        reject();
}

void DialogPassword::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
