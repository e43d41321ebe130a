/*
 * Supplies only the form and its texts for a waiting request; Cancel and the close button are
 * handled in RequestWaitToastDialog, whose slots setupUi connects by object name.
 */
#include "MirrorPreviewRequestToastDialog.h"

#include "ui_MirrorPreviewRequestToastDialog.h"

MirrorPreviewRequestToastDialog::MirrorPreviewRequestToastDialog(QWidget *parent)
    : RequestWaitToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::MirrorPreviewRequestToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_cancel });
}

MirrorPreviewRequestToastDialog::~MirrorPreviewRequestToastDialog()
{
    delete m_ui;
}

void MirrorPreviewRequestToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
