/*
 * Shows a running count of reconnection attempts, driven from outside by one nextAttempt() call
 * per try; setReconnecting() marks the start or end and zeroes the count.
 */
#include "DialogReconnect.h"
#include "ui_DialogReconnect.h"

#include "DialogScale.h"
#include "DialogShadow.h"

DialogReconnect::DialogReconnect(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogReconnect)
{
    ui->setupUi(this);
    const DialogScale scale = prepareFramelessDialog(this, Qt::Tool, 0.182, 350, 200);
    setPixelFont(ui->label_request_msg, int(scale.factor * 16));
    setPixelFont(ui->btn_cancel_request, int(scale.factor * 16));
}

DialogReconnect::~DialogReconnect()
{
    delete ui;
}

void DialogReconnect::nextAttempt()
{
    ++reconnectCount;
    // The count is raised before the test: calls 1 to 10 show their number, and call 11 closes the
    // box.
    if (reconnectCount > maxReconnectCount) {
        stopReconnect();
        return;
    }
    ui->label_request_msg->setText(tr("ReconnectingTip01").arg(reconnectCount).arg(maxReconnectCount));
    if (isHidden()) {
        setModal(true);
        show();
    }
}

void DialogReconnect::setReconnecting(bool on)
{
    reconnecting = on;
    reconnectCount = 0;
}

void DialogReconnect::stopReconnect()
{
    reject();
    reconnectCount = 0;
    reconnecting = false;
}

void DialogReconnect::on_btn_cancel_request_clicked()
{
    // The state is reset before the signal, so a listener already sees isReconnecting() as false.
    stopReconnect();
    emit reconnectCancelSignal();
}

void DialogReconnect::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
