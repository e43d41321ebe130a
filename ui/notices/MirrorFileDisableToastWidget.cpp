/*
 * Builds a frameless tool window from its form and hands the label to AutoHideNotice; the form
 * must be set up first, because the label does not exist before that.
 */
#include "MirrorFileDisableToastWidget.h"

#include "ui_MirrorFileDisableToastWidget.h"

MirrorFileDisableToastWidget::MirrorFileDisableToastWidget(QWidget *parent)
    : AutoHideNotice(parent)
    , m_ui(new Ui::MirrorFileDisableToastWidget)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setUpNotice(m_ui->label_info);
}

MirrorFileDisableToastWidget::~MirrorFileDisableToastWidget()
{
    delete m_ui;
}

void MirrorFileDisableToastWidget::retranslate()
{
    m_ui->retranslateUi(this);
}
