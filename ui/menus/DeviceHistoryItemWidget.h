#pragma once

#include "DeviceItemWidget.h"

namespace Ui {
class DeviceHistoryItemWidget;
}

// A row of "My devices": a discovered receiver this PC has connected to before, with a
// button that forgets it.
class DeviceHistoryItemWidget : public DeviceItemWidget {
    Q_OBJECT
public:
    DeviceHistoryItemWidget(QWidget *parent, const receiver_device &device);
    ~DeviceHistoryItemWidget() override;

signals:
    void signalSelectHistoryDevice(receiver_device device);
    void signalRemoveHistoryDevice(receiver_device device);

public slots:
    void on_btn_remove_clicked();

protected:
    void emitSelected() override;

private:
    Ui::DeviceHistoryItemWidget *m_ui;
};
