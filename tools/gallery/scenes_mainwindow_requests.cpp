// The main window asking a receiver's permission where the share-items tab stays chosen
// while it waits, and an invitation arriving over the view tab. The window itself shows
// and places its notices, as it does for the presenter.
#include "ConnectedMainWindow.h"
#include "CorvaneMainWindow.h"
#include "Gallery.h"
#include "MainWindowTestAccess.h"
#include "Settings.h"

namespace {

// The window connected to a newer receiver (no messenger: nothing goes out) in castMode.
CorvaneMainWindow *connectedWindow(GalleryShot &shot, int castMode)
{
    CorvaneMainWindow *window = newConnectedMainWindow();
    MainWindowTestAccess access(window);
    access.setQuesselPro(true);
    access.setModes(castMode, -1, -1);
    shot.addWindow(window);
    return window;
}

// The notices the window shows join the shot. The window deletes them itself, so it goes
// first, before the shot deletes its windows.
void addShownNotices(GalleryShot &shot, CorvaneMainWindow *window)
{
    for (QWidget *notice : MainWindowTestAccess(window).notices())
        if (notice->isVisible())
            shot.addWindow(notice);
    shot.keep(window);
}

// The share-items tab chosen on a receiver that asks its moderator first.
CorvaneMainWindow *shareRequested(GalleryShot &shot)
{
    CorvaneMainWindow *window = connectedWindow(shot, 2);
    window->slotTabChooseWidgetChecked(3);
    return window;
}

} // namespace

GALLERY_SCENE("mainwindow_requests/share-waiting")
{
    addShownNotices(shot, shareRequested(shot));
    shot.settleMs = 600;
}

GALLERY_SCENE("mainwindow_requests/share-refused")
{
    CorvaneMainWindow *window = shareRequested(shot);
    emit window->signalNotifyStatus(STATUS_REQUEST_REFUSED);
    addShownNotices(shot, window);
}

GALLERY_SCENE("mainwindow_requests/share-timed-out")
{
    CorvaneMainWindow *window = shareRequested(shot);
    emit window->signalNotifyStatus(STATUS_REQUEST_TIMEOUT);
    addShownNotices(shot, window);
}

GALLERY_SCENE("mainwindow_requests/invitation-over-view")
{
    CorvaneMainWindow *window = connectedWindow(shot, 2);
    window->slotTabChooseWidgetChecked(2);
    saveSetting(QStringLiteral("invate_cast_auto_accept"), QStringLiteral("0"));
    emit window->signalNotifyStatus(STATUS_INVITE_CAST);
    addShownNotices(shot, window);
}
