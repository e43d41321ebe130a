/*
 * Adds only a form, its size and its texts to the request-again dialog, and passes both buttons to
 * the base set-up.
 */
#include "MirrorControlRefusedToastDialog.h"

#include "ui_MirrorControlRefusedToastDialog.h"

MirrorControlRefusedToastDialog::MirrorControlRefusedToastDialog(QWidget *parent)
    : RequestAgainToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::MirrorControlRefusedToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_cancel, m_ui->btn_op_request });
}

MirrorControlRefusedToastDialog::~MirrorControlRefusedToastDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog.
    delete m_ui;
}

void MirrorControlRefusedToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
