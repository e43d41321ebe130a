#pragma once

#include "receiver_device.h"

#include <QWidget>

class LoadingRotateWidget;
class QFrame;
class QLabel;
class QStackedWidget;

// What the two device rows of the receiver list share: the receiver's name over its
// address, a select icon that a spinner replaces from the click until the list stops it,
// and the looks of the normal, pressed and loading states.
class DeviceItemWidget : public QWidget {
    Q_OBJECT
public:
    // The parts of a row's form that the shared behaviour works on.
    struct Parts {
        QWidget *main;
        QFrame *line;
        QStackedWidget *stack;
        QWidget *pageSelect;
        QWidget *pageLoading;
        QLabel *name;
        QLabel *ip;
        LoadingRotateWidget *spinner;
    };

    const receiver_device &device() const { return m_device; }
    bool isLoading() const { return m_loading; }

    // Puts the select icon back after a connection attempt ended.
    void stopLoading();

public slots:
    void rezieWindow(int screen);

protected:
    DeviceItemWidget(QWidget *parent, const receiver_device &device);
    // Called by the subclass once its form is built.
    void setUpRow(const Parts &parts, int spinnerType);
    // Reports the click with the subclass's own signal.
    virtual void emitSelected() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Look { Normal, Pressed, Loading };
    void applyLook(Look look);
    void applySizes();

    receiver_device m_device;
    QString m_ipText;
    QString m_nameText;
    bool m_loading = false;
    int m_spinnerType = 0;
    Parts m_parts {};
};
