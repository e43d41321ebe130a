/*
 * Informs the user with a single message; both ways of closing it run the same handler, which
 * emits the signal and rejects the dialog.
 */
#include "MirrorContradictToastDialog.h"

#include "ui_MirrorContradictToastDialog.h"

MirrorContradictToastDialog::MirrorContradictToastDialog(QWidget *parent)
    : ToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::MirrorContradictToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_ok });
}

MirrorContradictToastDialog::~MirrorContradictToastDialog()
{
    delete m_ui;
}

void MirrorContradictToastDialog::on_btn_op_ok_clicked()
{
    // Emitted while the dialog is still open, before reject() closes it.
    emit signalCancelRequest();
    reject();
}

void MirrorContradictToastDialog::on_btn_close_clicked()
{
    on_btn_op_ok_clicked();
}

void MirrorContradictToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
