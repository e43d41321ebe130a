// The main window with the notices it shows over itself: permission requests, refusals,
// time-outs, invitations, features switched off, the conflict and the share error.
#include "ConnectedMainWindow.h"
#include "CorvaneMainWindow.h"
#include "Gallery.h"
#include "MirrorContradictToastDialog.h"
#include "MirrorControlRefusedToastDialog.h"
#include "MirrorDisableToastWidget.h"
#include "MirrorFileDisableToastWidget.h"
#include "MirrorInviteToastDialog.h"
#include "MirrorPreviewRequestToastDialog.h"
#include "MirrorRequestRefusedToastDialog.h"
#include "MirrorRequestTimeoutToastDialog.h"
#include "MirrorRequestToastDialog.h"
#include "Scale.h"
#include "ShareItemsErrorToastDialog.h"

namespace {

// The window connected to a receiver, and a notice centred on it as the window places it.
template <typename Notice>
void noticeOverConnectedWindow(GalleryShot &shot, double offsetDesign = 0)
{
    // The window comes first because the notice is placed from its frame, and the notice is added
    // after it so that it lies on top.
    CorvaneMainWindow *window = newConnectedMainWindow();
    shot.addWindow(window);

    // Without a parent the notice is a top-level window, so move takes screen coordinates, as
    // frameGeometry gives them. It is measured before it is shown, so its constructor must already
    // have set its size.
    auto *notice = new Notice(nullptr);
    const QRect area = window->frameGeometry();
    // For a frame at x 100 and 900 wide, a notice 300 wide lands at 100 + 600 / 2 = 400. An offset
    // of 8 at a scale factor of 1.5 adds 12, giving 412. A notice wider than the window would
    // start left of it.
    notice->move(area.x() + (area.width() - notice->width()) / 2 + int(offsetDesign * Scale::factor()),
                 area.y() + (area.height() - notice->height()) / 2);
    shot.addWindow(notice);
}

} // namespace

GALLERY_SCENE("mainwindow2/request-waiting")
{
    noticeOverConnectedWindow<MirrorRequestToastDialog>(shot);
    // The notice type cannot be deduced from the arguments, so it is named here.
    shot.settleMs = 600;
}

GALLERY_SCENE("mainwindow2/request-preview-queue")
{
    noticeOverConnectedWindow<MirrorPreviewRequestToastDialog>(shot);
    shot.settleMs = 600;
}

GALLERY_SCENE("mainwindow2/request-refused")
{
    noticeOverConnectedWindow<MirrorRequestRefusedToastDialog>(shot);
}

GALLERY_SCENE("mainwindow2/request-timed-out")
{
    noticeOverConnectedWindow<MirrorRequestTimeoutToastDialog>(shot);
}

GALLERY_SCENE("mainwindow2/control-refused")
{
    noticeOverConnectedWindow<MirrorControlRefusedToastDialog>(shot);
}

GALLERY_SCENE("mainwindow2/invitation")
{
    noticeOverConnectedWindow<MirrorInviteToastDialog>(shot);
}

GALLERY_SCENE("mainwindow2/mirror-disabled")
{
    // Shifted 8 design units to the right of centre; the scale factor turns them into pixels.
    noticeOverConnectedWindow<MirrorDisableToastWidget>(shot, 8);
}

GALLERY_SCENE("mainwindow2/share-disabled")
{
    noticeOverConnectedWindow<MirrorFileDisableToastWidget>(shot, 8);
}

GALLERY_SCENE("mainwindow2/preview-conflict")
{
    noticeOverConnectedWindow<MirrorContradictToastDialog>(shot);
}

GALLERY_SCENE("mainwindow2/share-error")
{
    noticeOverConnectedWindow<ShareItemsErrorToastDialog>(shot);
}
