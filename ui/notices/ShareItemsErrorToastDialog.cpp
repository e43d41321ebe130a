/*
 * Lets the presenter drop or resend a failed share, with closing the toast counting as Cancel.
 * Because the toast is hidden before the signal goes out, a directly connected slot can show it
 * again and it stays up.
 */
#include "ShareItemsErrorToastDialog.h"

#include "ui_ShareItemsErrorToastDialog.h"

ShareItemsErrorToastDialog::ShareItemsErrorToastDialog(QWidget *parent)
    : ToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::ShareItemsErrorToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_cancel, m_ui->btn_op_resend });
}

ShareItemsErrorToastDialog::~ShareItemsErrorToastDialog()
{
    delete m_ui;
}

void ShareItemsErrorToastDialog::on_btn_op_cancel_clicked()
{
    reject();
    emit signalCancelShareItems();
}

void ShareItemsErrorToastDialog::on_btn_op_resend_clicked()
{
    accept();
    emit signalResendShareItems();
}

void ShareItemsErrorToastDialog::on_btn_close_clicked()
{
    on_btn_op_cancel_clicked();
}

void ShareItemsErrorToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
