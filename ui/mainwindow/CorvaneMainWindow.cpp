#include "CorvaneMainWindow.h"

#include "QsLog.h"

#include <QApplication>
#include <QCloseEvent>

CorvaneMainWindow::CorvaneMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr("CorvaneCast"));
    resize(960, 600);
}

void CorvaneMainWindow::exitApp()
{
    QLOG_DEBUG() << "CorvaneMainWindow::exitApp";
    qApp->exit(0);
}

void CorvaneMainWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    exitApp();
}
