/*
 * Makes the auto-hiding notice a frameless tool window around a form with one label, leaving font
 * and timing to the base class.
 */
#include "MirrorDisableToastWidget.h"

#include "ui_MirrorDisableToastWidget.h"

MirrorDisableToastWidget::MirrorDisableToastWidget(QWidget *parent)
    : AutoHideNotice(parent)
    , m_ui(new Ui::MirrorDisableToastWidget)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Needs the label that setupUi creates.
    setUpNotice(m_ui->label_info);
}

MirrorDisableToastWidget::~MirrorDisableToastWidget()
{
    delete m_ui;
}

void MirrorDisableToastWidget::retranslate()
{
    m_ui->retranslateUi(this);
}
