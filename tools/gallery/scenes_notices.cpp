// The notices: toast dialogs and the small notices that hide themselves.
#include "ConnectFailedToastDialog.h"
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
#include "PassWordToastDialog.h"
#include "Scale.h"
#include "ScreenShotToastWidget.h"
#include "ShareItemsErrorToastDialog.h"

#include <QLineEdit>
#include <QPalette>

namespace {

// A stand-in for the preview window the screenshot notices live in: the receiver's
// screen as a plain grey picture, the notice centred near its bottom.
QWidget *previewWithNotice(int kind)
{
    auto *preview = new QWidget;
    QPalette palette = preview->palette();
    palette.setColor(QPalette::Window, QColor(214, 222, 230));
    preview->setPalette(palette);
    preview->setAutoFillBackground(true);
    preview->resize(Scale::size(720), Scale::size(300));
    auto *notice = new ScreenShotToastWidget(preview, kind);
    // A saved file's notice needs the file name to display, so it has its own show call; other
    // kinds, such as Failed, go through showToast().
    if (kind == ScreenShotToastWidget::FileSaved)
        notice->showFileSaved(QStringLiteral("2024-03-07-14-05-31.png"));
    else
        notice->showToast();
    // The notice is placed after its show call, so the position is worked out from the size it has
    // once its text is set. At scale factor 1 the preview is 720 by 300, so a notice 200 wide and
    // 50 high lands at x = 260, y = 210, leaving 40 pixels below it.
    notice->move((preview->width() - notice->width()) / 2, preview->height() - notice->height() - Scale::size(40));
    return preview;
}

// Toast must be constructible from a null parent, offer showToast() and be a widget that addWindow
// accepts. The parameter list is that of a scene function, so an instantiation can be registered
// directly, without a lambda around it.
template <class Toast>
void addToast(GalleryShot &shot)
{
    auto *toast = new Toast(nullptr);
    toast->showToast();
    shot.addWindow(toast);
}

// The PIN toast as the main window shows it for a receiver of that name, with typed.
void addPinToast(GalleryShot &shot, const QString &receiver, const QString &typed)
{
    auto *toast = new PassWordToastDialog(nullptr);
    toast->setDeviceName(receiver);
    toast->showToast();
    // The field is looked up by object name and used unchecked, so the dialog must keep a
    // QLineEdit called lineEdit_pwd. setText() emits textChanged but not textEdited, so only
    // handlers of the former react to this text.
    toast->findChild<QLineEdit *>(QStringLiteral("lineEdit_pwd"))->setText(typed);
    shot.addWindow(toast);
}

template <class Notice>
void addNotice(GalleryShot &shot)
{
    auto *notice = new Notice(nullptr);
    notice->showToast();
    shot.addWindow(notice);
}

// One scene per notice, each in the state the presenter meets it in.
const bool g_registered = [] {
    // These calls run while the file's globals are initialised. No widget may be built here, as a
    // QWidget needs the application object; the scenes' functions build theirs when they are
    // called.
    registerGalleryScene("notices/waiting-for-permission", [](GalleryShot &shot) {
        addToast<MirrorRequestToastDialog>(shot);
        shot.settleMs = 500; // the spinner turns
    });
    registerGalleryScene("notices/request-refused", addToast<MirrorRequestRefusedToastDialog>);
    registerGalleryScene("notices/control-refused", addToast<MirrorControlRefusedToastDialog>);
    registerGalleryScene("notices/request-timeout", addToast<MirrorRequestTimeoutToastDialog>);
    registerGalleryScene("notices/invitation", addToast<MirrorInviteToastDialog>);
    registerGalleryScene("notices/share-error", addToast<ShareItemsErrorToastDialog>);
    registerGalleryScene("notices/connect-failed", addToast<ConnectFailedToastDialog>);
    registerGalleryScene("notices/pin-typing", [](GalleryShot &shot) {
        addPinToast(shot, QStringLiteral("Meeting Room 3"), QStringLiteral("A7k29"));
    });
    registerGalleryScene("notices/pin-long-name", [](GalleryShot &shot) {
        // The null QString leaves the PIN field empty, so the long receiver name is the only
        // variable text in this toast.
        addPinToast(shot, QStringLiteral("Conference room on the fourth floor, east wing"), QString());
    });
    registerGalleryScene("notices/preview-queue", addToast<MirrorPreviewRequestToastDialog>);
    registerGalleryScene("notices/mirror-conflict", addToast<MirrorContradictToastDialog>);
    registerGalleryScene("notices/mirror-disabled", addNotice<MirrorDisableToastWidget>);
    registerGalleryScene("notices/share-items-disabled", addNotice<MirrorFileDisableToastWidget>);
    registerGalleryScene("notices/screenshot-saved", [](GalleryShot &shot) {
        // Only the preview is handed over: the notice is its child, so it is drawn inside it and
        // deleted with it.
        shot.addWindow(previewWithNotice(ScreenShotToastWidget::FileSaved));
    });
    registerGalleryScene("notices/screenshot-failed", [](GalleryShot &shot) {
        shot.addWindow(previewWithNotice(ScreenShotToastWidget::Failed));
    });
    // The value carries no meaning; initialising the constant is what makes the registrations run.
    return true;
}();

} // namespace
