/*
 * Turns the buttons of the subclass forms into signals; setupUi connects these slots by object
 * name, so the button names must match.
 */
#include "RequestAgainToastDialog.h"

void RequestAgainToastDialog::on_btn_op_cancel_clicked()
{
    reject();
    emit signalCancelRequestAgain();
}

void RequestAgainToastDialog::on_btn_op_request_clicked()
{
    accept();
    emit signalAllowRequestAgain();
}

void RequestAgainToastDialog::on_btn_close_clicked()
{
    on_btn_op_cancel_clicked();
}
