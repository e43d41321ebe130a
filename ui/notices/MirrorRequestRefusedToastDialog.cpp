/*
 * Puts the refusal form into the shared ask-again toast, whose base class handles the buttons;
 * deleting m_ui frees just the struct of pointers, as the widgets belong to the dialog.
 */
#include "MirrorRequestRefusedToastDialog.h"

#include "ui_MirrorRequestRefusedToastDialog.h"

MirrorRequestRefusedToastDialog::MirrorRequestRefusedToastDialog(QWidget *parent)
    : RequestAgainToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::MirrorRequestRefusedToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_cancel, m_ui->btn_op_request });
}

MirrorRequestRefusedToastDialog::~MirrorRequestRefusedToastDialog()
{
    delete m_ui;
}

void MirrorRequestRefusedToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
