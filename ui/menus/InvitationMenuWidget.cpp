/*
 * Marks one of two rows from the stored setting and, on a click, clears the other row and stores
 * the answer. Row type 1 stands for setting 1, but type 2 for setting 0.
 */
#include "InvitationMenuWidget.h"

#include "InvitationMenuChooseWidget.h"
#include "Settings.h"
#include "ui_InvitationMenuWidget.h"

InvitationMenuWidget::InvitationMenuWidget(QWidget *parent)
    : MenuPopup(parent, QSize(132, 80))
    , m_ui(new Ui::InvitationMenuWidget)
{
    m_ui->setupUi(this);
    setUpFrame(m_ui->widget_main);

    m_ui->widget_auto_accept->setType(1);
    m_ui->widget_notify_me->setType(2);
    const bool autoAccept = isInvateCastAutoAccept() != 0;
    m_ui->widget_auto_accept->setChecked(autoAccept);
    m_ui->widget_notify_me->setChecked(!autoAccept);
    connect(m_ui->widget_auto_accept, &MenuCheckRow::checked, this, &InvitationMenuWidget::slotChecked);
    connect(m_ui->widget_notify_me, &MenuCheckRow::checked, this, &InvitationMenuWidget::slotChecked);
}

InvitationMenuWidget::~InvitationMenuWidget()
{
    delete m_ui;
}

void InvitationMenuWidget::slotChecked(int mode)
{
    // Goes out before the setting is written, so a directly connected listener that reads it still
    // finds the old value.
    emit signalInvitationMenuWidgetClicked();
    if (mode == 1) {
        // The clicked row has already checked itself.
        m_ui->widget_notify_me->setChecked(false);
        saveInvateCastAutoAccept(1);
    } else if (mode == 2) {
        m_ui->widget_auto_accept->setChecked(false);
        saveInvateCastAutoAccept(0);
    }
}
