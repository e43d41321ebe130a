/*
 * Puts the time-out form into the shared ask-again toast; setupUi has to run before setUpToast,
 * which stores the widget pointers and sets their fonts at once.
 */
#include "MirrorRequestTimeoutToastDialog.h"

#include "ui_MirrorRequestTimeoutToastDialog.h"

MirrorRequestTimeoutToastDialog::MirrorRequestTimeoutToastDialog(QWidget *parent)
    : RequestAgainToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::MirrorRequestTimeoutToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_cancel, m_ui->btn_op_request });
}

MirrorRequestTimeoutToastDialog::~MirrorRequestTimeoutToastDialog()
{
    delete m_ui;
}

void MirrorRequestTimeoutToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
