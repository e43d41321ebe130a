/*
 * Withdraws a waiting request; closing the toast counts as cancelling it.
 */
#include "RequestWaitToastDialog.h"

void RequestWaitToastDialog::on_btn_op_cancel_clicked()
{
    emit signalCancelRequest();
    reject();
}

void RequestWaitToastDialog::on_btn_close_clicked()
{
    on_btn_op_cancel_clicked();
}
