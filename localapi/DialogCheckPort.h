#pragma once

#include <QDialog>

class QThread;
class QTimer;
namespace Ui {
class DialogCheckPort;
}

// Tells the user that another program holds a port of the mirror receiver (TCP 51040 or 51030)
// and offers to end the programs known to take them: OK ends them, asks the local control API
// on this PC to stop, and waits, checking every 2000 ms, until both ports are free; Cancel
// rejects. It scales once, when built, from the primary screen's longer side.
class DialogCheckPort : public QDialog {
    Q_OBJECT
public:
    explicit DialogCheckPort(QWidget *parent);
    ~DialogCheckPort() override;

    // Shows the conflict page and runs the dialog modally: 1 accepted, 0 rejected.
    int showCheckPort();
    // Whether this program may listen on the port: free, or held by this program itself.
    bool isPortAvailable(int port);
    void killProcess(const QString &executableName);

    bool isChecking() const;

public slots:
    void on_btn_cancel_clicked();
    void on_btn_ok_clicked();
    void on_btn_cancel_request_clicked();
    bool checkPortAvailable();
    void checkPort();
    void doSendeStopRunMsg();

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyScale();

    Ui::DialogCheckPort *m_ui;
    QTimer *m_checkTimer;
    qint64 m_ownPid;
    QThread *m_workerThread = nullptr;
};
