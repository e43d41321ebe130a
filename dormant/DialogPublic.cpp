/*
 * Puts three kinds of question or notice into one reusable box and reports the answer by signal.
 * Each show method goes through showPage(), which first rejects a box that is still open, then
 * switches the page and sets its text. The button slots close the box and, except for the message
 * page, emit the signal that belongs to the answer.
 */
#include "DialogPublic.h"
#include "ui_DialogPublic.h"

#include "DialogScale.h"
#include "DialogShadow.h"
#include "QsLog.h"

#include <QTimer>

DialogPublic::DialogPublic(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogPublic)
{
    ui->setupUi(this);
    // On a screen 2560 pixels long, 2560 x 0.182 gives a card 465 wide, a factor of about 1.33 and
    // 21-pixel text.
    const DialogScale scale = prepareFramelessDialog(this, Qt::Tool, 0.182, 350, 200);
    const int pixels = int(scale.factor * 16);
    for (QWidget *text : QList<QWidget *> { ui->label_msg, ui->btn_ok, ui->btn_cancel, ui->label_request_msg,
             ui->btn_cancel_request, ui->label_msg_msg, ui->btn_OK_msg })
        setPixelFont(text, pixels);
    setModal(true);
}

DialogPublic::~DialogPublic()
{
    delete ui;
}

void DialogPublic::showConfirm(const QString &, const QString &message)
{
    showPage(ui->page_confirm, ui->label_msg, message);
    setModal(true);
    show();
}

void DialogPublic::showRequest(const QString &, const QString &message)
{
    showPage(ui->page_request, ui->label_request_msg, message);
    setModal(true);
    show();
}

void DialogPublic::showMessage(const QString &, const QString &message)
{
    QLOG_DEBUG() << "DialogPublic::showMessage" << " msg:" << message;
    showPage(ui->page_message, ui->label_msg_msg, message);
    ui->btn_OK_msg->setFocus(Qt::OtherFocusReason);
    setModal(true);
    show();
    raise();
    activateWindow();
}

void DialogPublic::showPage(QWidget *page, QLabel *label, const QString &message)
{
    if (isVisible())
        reject(); // the open box is answered with a rejection, without its page's signal
    ui->stackedWidget->setCurrentWidget(page);
    label->setText(message);
}

void DialogPublic::on_btn_ok_clicked()
{
    // The box closes before the signal goes out, so a listener that opens another page at once
    // finds it hidden and showPage() has nothing to reject.
    accept();
    emit allowInviteCastSignal();
}

void DialogPublic::on_btn_cancel_clicked()
{
    reject();
    emit denyInviteCastSignal();
}

void DialogPublic::on_btn_cancel_request_clicked()
{
    reject();
    emit cancelRequestSignal();
}

void DialogPublic::on_btn_OK_msg_clicked()
{
    QLOG_DEBUG() << "DialogPublic::on_btn_OK_msg_clicked";
    ui->label_msg_msg->clear();
    // With this dialog as context, the delayed accept is dropped if the dialog is destroyed first.
    QTimer::singleShot(kMessageCloseDelayMs, this, &QDialog::accept);
}

void DialogPublic::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
