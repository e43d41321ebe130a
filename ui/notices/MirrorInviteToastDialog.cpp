/*
 * Turns the answer to an invitation into one signal per click: the toast closes first and the
 * signal follows, so a directly connected slot finds it already hidden.
 */
#include "MirrorInviteToastDialog.h"

#include "ui_MirrorInviteToastDialog.h"

MirrorInviteToastDialog::MirrorInviteToastDialog(QWidget *parent)
    : ToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::MirrorInviteToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_refuse, m_ui->btn_op_accept });
}

MirrorInviteToastDialog::~MirrorInviteToastDialog()
{
    delete m_ui;
}

void MirrorInviteToastDialog::on_btn_op_refuse_clicked()
{
    reject();
    emit signalDenyInviteCastEvent();
}

void MirrorInviteToastDialog::on_btn_op_accept_clicked()
{
    accept();
    emit signalAllowInviteCastEvent();
}

void MirrorInviteToastDialog::on_btn_close_clicked()
{
    // Shares the refuse path, so closing emits the deny signal as well.
    on_btn_op_refuse_clicked();
}

void MirrorInviteToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
