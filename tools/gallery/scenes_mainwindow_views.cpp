// The main window looking at the receiver's screen: the view tab with the receiver's screen
// in the windowed view, the full-screen view the window opens from it, and the preview
// window that Mirror control opens over the window.
#include "CorvaneMainWindow.h"
#include "Gallery.h"
#include "ReceiverScreens.h"
#include "Scale.h"
#include "VideoPreview.h"
#include "WindowPlacement.h"
#include "desktop_preview_v2.h"
#include "desktop_radioview.h"
#include "desktop_radioview_v2_fullscreen.h"
#include "ui_CorvaneMainWindow.h"

#include <QApplication>
#include <QDesktopWidget>

namespace {

// The window connected to a receiver, centred on the screen as the program places it, on
// its view tab with the windowed view running.
CorvaneMainWindow *windowOnTheViewTab()
{
    auto *window = new CorvaneMainWindow;
    Ui::CorvaneMainWindow *ui = window->form();
    ui->label_connected_device_name->setText(QStringLiteral("Meeting Room 3"));
    ui->widget_choose_view->show();
    ui->widget_choose_share_items->show();
    ui->widget_choose_connect->setChecked(false);
    ui->widget_choose_view->setChecked(true);
    ui->stackedWidget_body->setCurrentWidget(ui->page_view);
    ui->stackedWidget_view_body->setCurrentWidget(ui->page_view_video);
    window->move(centredPosition(Scale::desktop()->screenGeometry(0), window->size()));
    return window;
}

// The windowed view shows the pulled picture once it knows its size.
void showScreenInTheView(CorvaneMainWindow *window)
{
    desktop_radioview *view = window->form()->widget_view_video;
    view->showPicture(gallery::png(gallery::receiverScreen(view->size())));
}

template <typename Window> Window *topLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(widget))
            return found;
    return nullptr;
}

} // namespace

GALLERY_SCENE("mainwindow_views/view-tab")
{
    CorvaneMainWindow *window = windowOnTheViewTab();
    shot.addWindow(window);
    window->show();
    showScreenInTheView(window);
}

// The full-screen button of the windowed view: the window's own full-screen view, playing
// the receiver's video, in front. The window owns that view, so the shot keeps the window
// (deleting it takes the view along) and grabs the view.
GALLERY_SCENE("mainwindow_views/full-screen-view")
{
    CorvaneMainWindow *window = windowOnTheViewTab();
    shot.keep(window);
    window->show();
    showScreenInTheView(window);
    window->menuButtonClickSlot(0);
    auto *full = topLevel<desktop_radioview_v2_fullscreen>();
    // A display without a window manager leaves the size to the window.
    full->setGeometry(Scale::desktop()->screenGeometry(0));
    gallery::showVideo(full->videoView());
    full->SLOT_VideoLoadingStatus(2);
    shot.addWindow(full);
}

// Mirror control: the preview window centred over the main window, the receiver's mirrored
// video in it.
GALLERY_SCENE("mainwindow_views/preview-over-window")
{
    CorvaneMainWindow *window = windowOnTheViewTab();
    Ui::CorvaneMainWindow *ui = window->form();
    ui->widget_choose_connect->setChecked(true);
    ui->widget_choose_view->setChecked(false);
    ui->stackedWidget_body->setCurrentWidget(ui->page_connect_connected);
    ui->stackedWidget_connected_body->setCurrentWidget(ui->page_device_connected_connected);
    shot.addWindow(window);

    auto *preview = new desktop_preview_v2(nullptr);
    preview->showNormalWindow();
    preview->show();
    gallery::showVideo(preview->videoView());
    preview->SLOT_VideoLoadingStatus(2);
    shot.addWindow(preview);
}
