#pragma once

#include <QByteArray>
#include <QDialog>

namespace Ui {
class UpdateMessageDialog;
}

// Offers a new build: its release notes, Upgrade and Cancel (Ignore is kept hidden).
// Closing the window ends the application.
class UpdateMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateMessageDialog(QWidget *parent);
    ~UpdateMessageDialog() override;

    int offeredVersionCode() const { return offeredVersion; }

signals:
    void EventdownLoadVersion();
    void EventCancel();
    void EventIgnore();

public slots:
    void on_BtnOk_clicked();
    void on_BtnCancel_clicked();
    void Slot_EventNewVersion(const QByteArray &reply);
    void on_BtnIgnore_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::UpdateMessageDialog *ui;
    int offeredVersion = 0;
};
