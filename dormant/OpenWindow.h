#pragma once

#include <QDialog>

namespace Ui {
class OpenWindow;
}

// The small floating button that brings the annotation kit back after it was put away.
class OpenWindow : public QDialog {
    Q_OBJECT
public:
    explicit OpenWindow(QWidget *parent);
    ~OpenWindow() override;
    OpenWindow(const OpenWindow &) = delete;
    OpenWindow &operator=(const OpenWindow &) = delete;

signals:
    void SignalClick();

private slots:
    void on_pushButton_clicked();

private:
    Ui::OpenWindow *form;
};
