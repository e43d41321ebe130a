#pragma once

#include <QDialog>

namespace Ui {
class DialogAbout;
}

// Product name, logo, version and a "Check Update" button that only signals.
class DialogAbout : public QDialog {
    Q_OBJECT
public:
    explicit DialogAbout(QWidget *parent);
    ~DialogAbout() override;

signals:
    void updtateClickSignal();

private slots:
    void on_btn_close_clicked();
    void on_btn_update_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::DialogAbout *ui;
};
