#pragma once

#include <QWidget>

namespace Ui {
class DeviceTitleItemWidget;
}

// The head of a section of the receiver list: "My devices" (type 1) or "Available
// devices" (type 2, with a spinner that shows discovery keeps looking).
class DeviceTitleItemWidget : public QWidget {
    Q_OBJECT
public:
    enum Type { HistoryTitle = 1, AvailableTitle = 2 };

    DeviceTitleItemWidget(QWidget *parent, int type);
    ~DeviceTitleItemWidget() override;

    int type() const { return m_type; }

public slots:
    void rezieWindow(int screen);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applySizes();
    void applyTitleText();

    Ui::DeviceTitleItemWidget *m_ui;
    int m_type;
};
