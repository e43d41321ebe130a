/*
 * Marks one of two source rows from the stored setting and, on a click, clears the other, stores
 * the choice and reports the change. Row type 1 stands for setting 0 and type 2 for setting 1.
 */
#include "MirrorSourceWidget.h"

#include "MirrorSourceChooseWidget.h"
#include "Settings.h"
#include "ui_MirrorSourceWidget.h"

MirrorSourceWidget::MirrorSourceWidget(QWidget *parent)
    : MenuPopup(parent, QSize(174, 56))
    , m_ui(new Ui::MirrorSourceWidget)
{
    m_ui->setupUi(this);
    setUpFrame(m_ui->widget_main);
    initRows();
}

MirrorSourceWidget::~MirrorSourceWidget()
{
    delete m_ui;
}

void MirrorSourceWidget::initRows()
{
    m_ui->widget_full_screen->setType(1);
    m_ui->widget_extend_screen->setType(2);
    const bool extend = isExtendScreenEnabled() != 0;
    m_ui->widget_full_screen->setChecked(!extend);
    m_ui->widget_extend_screen->setChecked(extend);
    connect(m_ui->widget_full_screen, &MirrorSourceChooseWidget::checked, this, &MirrorSourceWidget::slotChecked);
    connect(m_ui->widget_extend_screen, &MirrorSourceChooseWidget::checked, this, &MirrorSourceWidget::slotChecked);
}

void MirrorSourceWidget::slotChecked(int type)
{
    if (type == 1) {
        // setChecked emits nothing, so clearing the other row does not lead back into this slot.
        m_ui->widget_extend_screen->setChecked(false);
        saveExtendScreenEnable(0);
    } else if (type == 2) {
        m_ui->widget_full_screen->setChecked(false);
        saveExtendScreenEnable(1);
    } else {
        return;
    }
    // Comes after the write, so a listener that reads the setting gets the new choice; an unknown
    // type has returned without a report.
    emit signalMirrorSourceChanged();
}
