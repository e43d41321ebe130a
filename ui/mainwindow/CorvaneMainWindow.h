#pragma once

#include <QMainWindow>

// The application's main window and controller. For now an empty window that can end
// the program; the receiver list, mirroring and the rest arrive with their subsystems.
class CorvaneMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CorvaneMainWindow(QWidget *parent = nullptr);

public slots:
    void exitApp();

protected:
    void closeEvent(QCloseEvent *event) override;
};
