/*
 * Builds the form and hands its panel, title and texts to the base class; either button rejects
 * the dialog.
 */
#include "ConnectFailedToastDialog.h"

#include "ui_ConnectFailedToastDialog.h"

ConnectFailedToastDialog::ConnectFailedToastDialog(QWidget *parent)
    : ToastDialog(parent, { 360, 336 })
    , m_ui(new Ui::ConnectFailedToastDialog)
{
    m_ui->setupUi(this);
    // Has to follow setupUi, which creates these widgets.
    setUpToast(m_ui->widget_main, m_ui->label_title,
               { m_ui->label_info_title, m_ui->label_text_title1, m_ui->label_text_title2, m_ui->label_text_title3,
                 m_ui->label_text1, m_ui->label_text2, m_ui->label_text3, m_ui->btn_op_cancel });
}

ConnectFailedToastDialog::~ConnectFailedToastDialog()
{
    delete m_ui;
}

// Qt connects this slot by its name during setupUi, so renaming the button in the form alone would
// disconnect it.
void ConnectFailedToastDialog::on_btn_op_cancel_clicked()
{
    reject();
}

void ConnectFailedToastDialog::on_btn_close_clicked()
{
    reject();
}

void ConnectFailedToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}
