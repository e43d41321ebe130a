#pragma once

#include "DeviceItemWidget.h"

namespace Ui {
class DeviceNormalItemWidget;
}

// A row of "Available devices": a discovered receiver that the history does not know.
class DeviceNormalItemWidget : public DeviceItemWidget {
    Q_OBJECT
public:
    DeviceNormalItemWidget(QWidget *parent, const receiver_device &device);
    ~DeviceNormalItemWidget() override;

signals:
    void signalSelectNormalDevice(receiver_device device);

protected:
    void emitSelected() override;

private:
    Ui::DeviceNormalItemWidget *m_ui;
};
