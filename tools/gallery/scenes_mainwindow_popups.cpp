// The main window with each of its popups open where its button places it, and the input
// field filled and left.
#include "ConnectedMainWindow.h"
#include "CorvaneMainWindow.h"
#include "Gallery.h"
#include "ui_CorvaneMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>

namespace {

// The window connected to a receiver; the shot deletes it first, and with it the popups it
// owns.
CorvaneMainWindow *addConnectedWindow(GalleryShot &shot)
{
    CorvaneMainWindow *window = newConnectedMainWindow();
    shot.addWindow(window);
    shot.keep(window);
    return window;
}

// The popup of the given class that a click on the button opened, drawn over the window.
// The window is shown and laid out first, as it is when the presenter clicks.
void addOpenedPopup(GalleryShot &shot, QAbstractButton *button, const char *popupClass)
{
    button->window()->show();
    QCoreApplication::processEvents();
    button->click();
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (candidate->isVisible() && candidate->inherits(popupClass))
            shot.addWindow(candidate);
    }
}

} // namespace

GALLERY_SCENE("mainwindow_popups/settings")
{
    CorvaneMainWindow *window = addConnectedWindow(shot);
    addOpenedPopup(shot, window->form()->btn_setting, "SettingsMenuWidget");
}

GALLERY_SCENE("mainwindow_popups/mirror-source")
{
    CorvaneMainWindow *window = addConnectedWindow(shot);
    addOpenedPopup(shot, window->form()->btn_mirror_source_full_screen_text, "MirrorSourceWidget");
}

GALLERY_SCENE("mainwindow_popups/volume")
{
    Ui::CorvaneMainWindow *ui = addConnectedWindow(shot)->form();
    ui->stackedWidget_connected_body->setCurrentWidget(ui->page_device_connected_mirroring);
    ui->label_mirroring_local_name->setText(QStringLiteral("PRESENTER-PC"));
    ui->label_mirroring_time->setText(QStringLiteral("00:04:17"));
    addOpenedPopup(shot, ui->btn_mirror_voice, "mirror_voice_widget");
}

// An address typed and the field left: the grey filled look, the darker connect button.
GALLERY_SCENE("mainwindow_popups/input-filled")
{
    auto *window = new CorvaneMainWindow;
    Ui::CorvaneMainWindow *ui = window->form();
    ui->stackedWidget_body->setCurrentWidget(ui->page_connect_connect);
    ui->lineEdit_input->setText(QStringLiteral("192.168.1.20"));
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(ui->lineEdit_input, &in);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(ui->lineEdit_input, &out);
    shot.addWindow(window);
}
