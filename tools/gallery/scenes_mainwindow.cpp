// The main window, one scene per page and state, as the presenter sees them.
#include "ConnectedMainWindow.h"
#include "CorvaneMainWindow.h"
#include "Gallery.h"
#include "TabChooseWidget.h"
#include "ui_CorvaneMainWindow.h"

namespace {

// The window on its connect page, whatever network the machine drawing the gallery has.
CorvaneMainWindow *addWindow(GalleryShot &shot)
{
    auto *window = new CorvaneMainWindow;
    // Set after construction to override the page the constructor chose. Scenes may go on changing
    // the returned window, since the shot holds the same object and not a picture of it.
    window->form()->stackedWidget_body->setCurrentWidget(window->form()->page_connect_connect);
    shot.addWindow(window);
    return window;
}

// The window connected to a receiver, its view and share tabs shown.
Ui::CorvaneMainWindow *connectedForm(GalleryShot &shot)
{
    // The returned form belongs to the window, so it is valid only as long as that window lives.
    CorvaneMainWindow *window = newConnectedMainWindow();
    shot.addWindow(window);
    return window->form();
}

// The view tab chosen, its body on the given page.
void viewPage(GalleryShot &shot, QWidget *(*page)(Ui::CorvaneMainWindow *))
{
    // The page comes as a function because the form it is picked from exists only after this call.
    // Being a plain function pointer, it accepts lambdas without captures only.
    Ui::CorvaneMainWindow *ui = connectedForm(shot);
    // Tabs and pages are set separately here and must agree: one tab off, the other on, then the
    // body's page and the page within the view.
    ui->widget_choose_connect->setChecked(false);
    ui->widget_choose_view->setChecked(true);
    ui->stackedWidget_body->setCurrentWidget(ui->page_view);
    ui->stackedWidget_view_body->setCurrentWidget(page(ui));
}

} // namespace

GALLERY_SCENE("mainwindow/connect-no-device")
{
    addWindow(shot);
}

GALLERY_SCENE("mainwindow/connect-devices")
{
    CorvaneMainWindow *window = addWindow(shot);
    // The strings of a device are in the order name, IP address, hardware address and serial
    // number.
    window->slotDeviceAvailibleList({ { QStringLiteral("Meeting Room 3"), QStringLiteral("192.168.1.20"),
                                          QStringLiteral("00:aa:bb:cc:dd:01"), QStringLiteral("SN1") },
        { QStringLiteral("Lecture Hall"), QStringLiteral("192.168.1.31"), QStringLiteral("00:aa:bb:cc:dd:02"),
            QStringLiteral("SN2") } });
}

GALLERY_SCENE("mainwindow/connect-typing")
{
    CorvaneMainWindow *window = addWindow(shot);
    // The placeholder is clicked before the text is set, the order in which a presenter would do
    // it.
    window->slotPlaceHolderTextWidgetClicked();
    window->form()->lineEdit_input->setText(QStringLiteral("192.168.1.20"));
}

GALLERY_SCENE("mainwindow/connect-error")
{
    CorvaneMainWindow *window = addWindow(shot);
    // The entry is in the field before the error is reported, so the notice appears beside the
    // text it is about.
    window->form()->lineEdit_input->setText(QStringLiteral("4711"));
    window->slotGetServerInforError(true);
}

GALLERY_SCENE("mainwindow/connect-connecting")
{
    CorvaneMainWindow *window = addWindow(shot);
    window->slotPlaceHolderTextWidgetClicked();
    window->form()->lineEdit_input->setText(QStringLiteral("192.168.1.20"));
    // The button's page is switched by hand instead of clicking connect, so the picture needs no
    // receiver to answer and cannot move on to success or failure.
    window->form()->stackedWidget_btn_device_connect->setCurrentWidget(window->form()->page_btn_device_connecting);
    shot.settleMs = 600;
}

GALLERY_SCENE("mainwindow/no-network")
{
    CorvaneMainWindow *window = addWindow(shot);
    // Replaces the connect page that addWindow has just set.
    window->form()->stackedWidget_body->setCurrentWidget(window->form()->page_connect_unconnected);
}

GALLERY_SCENE("mainwindow/connected")
{
    connectedForm(shot);
}

GALLERY_SCENE("mainwindow/connected-extend-screen")
{
    Ui::CorvaneMainWindow *ui = connectedForm(shot);
    ui->stackedWidget_mirror_source->setCurrentWidget(ui->page_mirror_source_extend_screen);
}

GALLERY_SCENE("mainwindow/mirroring")
{
    Ui::CorvaneMainWindow *ui = connectedForm(shot);
    ui->stackedWidget_connected_body->setCurrentWidget(ui->page_device_connected_mirroring);
    // Name and time are fixed texts, so the picture is the same on any machine and at any moment.
    ui->label_mirroring_local_name->setText(QStringLiteral("PRESENTER-PC"));
    ui->label_mirroring_time->setText(QStringLiteral("00:12:41"));
}

GALLERY_SCENE("mainwindow/mirroring-paused")
{
    Ui::CorvaneMainWindow *ui = connectedForm(shot);
    ui->stackedWidget_connected_body->setCurrentWidget(ui->page_device_connected_mirroring);
    // setStyleSheet replaces the label's whole sheet, so the border has to be stated again. The id
    // selector keeps the image off any child widgets.
    ui->label_device_mirroring_icon->setStyleSheet(QStringLiteral(
        "QLabel#label_device_mirroring_icon{border-image: url(:/res/res/vedizezuv/icon_mirror_connected.png);border:none;}"));
    ui->btn_mirror_share->setChecked(false);
    ui->label_mirroring_local_name->setText(QStringLiteral("PRESENTER-PC"));
    ui->label_mirroring_time->setText(QStringLiteral("00:03:05"));
}

GALLERY_SCENE("mainwindow/view-unable")
{
    // The lambda runs inside viewPage, once the connected window and its form exist.
    viewPage(shot, [](Ui::CorvaneMainWindow *ui) -> QWidget * { return ui->page_view_unable; });
}

GALLERY_SCENE("mainwindow/view-stopped")
{
    viewPage(shot, [](Ui::CorvaneMainWindow *ui) -> QWidget * { return ui->page_view_exit; });
}
