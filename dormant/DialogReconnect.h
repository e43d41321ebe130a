#pragma once

#include <QDialog>

namespace Ui {
class DialogReconnect;
}

// "Network error! Reconnecting: n (Total : 10)" while a lost connection is retried; the
// eleventh attempt closes it, and counting starts again.
class DialogReconnect : public QDialog {
    Q_OBJECT
public:
    explicit DialogReconnect(QWidget *parent);
    ~DialogReconnect() override;

    void nextAttempt();
    void setReconnecting(bool reconnecting);
    bool isReconnecting() const { return reconnecting; }
    void stopReconnect();
    int attempts() const { return reconnectCount; }

signals:
    void reconnectCancelSignal();

private slots:
    void on_btn_cancel_request_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::DialogReconnect *ui;
    int reconnectCount = 0;
    bool reconnecting = false;
    const int maxReconnectCount = 10;
};
