/*
 * Gives the shared check row its form, its size and the two answer texts; marking and clicks are
 * handled in MenuCheckRow.
 */
#include "InvitationMenuChooseWidget.h"

#include "ui_InvitationMenuChooseWidget.h"

InvitationMenuChooseWidget::InvitationMenuChooseWidget(QWidget *parent)
    : MenuCheckRow(parent, QSize(124, 36))
    , m_ui(new Ui::InvitationMenuChooseWidget)
{
    m_ui->setupUi(this);
    setUpRow(m_ui->label_text, m_ui->label_icon);
}

InvitationMenuChooseWidget::~InvitationMenuChooseWidget()
{
    delete m_ui;
}

QString InvitationMenuChooseWidget::typeText(int type) const
{
    switch (type) {
    case 1:
        return tr("Auto-accept");
    case 2:
        return tr("Notify me");
    // The null string makes applyTypeText keep the label's present text.
    default:
        return QString();
    }
}

void InvitationMenuChooseWidget::retranslateForm()
{
    m_ui->retranslateUi(this);
}
