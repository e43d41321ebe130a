/*
 * Hands this form's widgets to the shared row behaviour and turns the row's two actions, select
 * and remove, into signals that carry the receiver.
 */
#include "DeviceHistoryItemWidget.h"

#include "ui_DeviceHistoryItemWidget.h"

DeviceHistoryItemWidget::DeviceHistoryItemWidget(QWidget *parent, const receiver_device &device)
    : DeviceItemWidget(parent, device)
    , m_ui(new Ui::DeviceHistoryItemWidget)
{
    m_ui->setupUi(this);
    // The order has to match DeviceItemWidget::Parts; two swapped pages would still compile.
    setUpRow({ m_ui->widget_main, m_ui->line, m_ui->stackedWidget, m_ui->page_select, m_ui->page_loading,
               m_ui->label_device_name, m_ui->label_device_ip, m_ui->widget_loading },
             2);
}

DeviceHistoryItemWidget::~DeviceHistoryItemWidget()
{
    delete m_ui;
}

void DeviceHistoryItemWidget::on_btn_remove_clicked()
{
    emit signalRemoveHistoryDevice(device());
}

void DeviceHistoryItemWidget::emitSelected()
{
    emit signalSelectHistoryDevice(device());
}
