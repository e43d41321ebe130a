/*
 * Builds a main window and sets its form directly to the connected pages, label and tabs, with no
 * connection made; the caller owns the window and has to show it.
 */
#include "ConnectedMainWindow.h"

#include "CorvaneMainWindow.h"
#include "ui_CorvaneMainWindow.h"

CorvaneMainWindow *newConnectedMainWindow()
{
    auto *window = new CorvaneMainWindow;
    Ui::CorvaneMainWindow *ui = window->form();
    ui->stackedWidget_body->setCurrentWidget(ui->page_connect_connected);
    ui->stackedWidget_connected_body->setCurrentWidget(ui->page_device_connected_connected);
    ui->label_connected_device_name->setText(QStringLiteral("Meeting Room 3"));
    ui->widget_choose_view->show();
    ui->widget_choose_share_items->show();
    window->move(0, 0);
    return window;
}
