/*
 * Builds the form of one row, hands its widgets to the shared device row, and turns that row's
 * selection hook into this class's own signal, which carries the receiver.
 */
#include "DeviceNormalItemWidget.h"

#include "ui_DeviceNormalItemWidget.h"

DeviceNormalItemWidget::DeviceNormalItemWidget(QWidget *parent, const receiver_device &device)
    : DeviceItemWidget(parent, device)
    , m_ui(new Ui::DeviceNormalItemWidget)
{
    m_ui->setupUi(this);
    // These pointers exist only after setupUi.
    setUpRow({ m_ui->widget_main, m_ui->line, m_ui->stackedWidget, m_ui->page_select, m_ui->page_loading,
               m_ui->label_device_name, m_ui->label_device_ip, m_ui->widget_loading },
             3);
}

DeviceNormalItemWidget::~DeviceNormalItemWidget()
{
    delete m_ui;
}

void DeviceNormalItemWidget::emitSelected()
{
    emit signalSelectNormalDevice(device());
}
