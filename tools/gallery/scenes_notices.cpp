// The notices: toast dialogs and the small notices that hide themselves.
#include "Gallery.h"
#include "Scale.h"
#include "ScreenShotToastWidget.h"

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
    if (kind == ScreenShotToastWidget::FileSaved)
        notice->showFileSaved(QStringLiteral("2024-03-07-14-05-31.png"));
    else
        notice->showToast();
    notice->move((preview->width() - notice->width()) / 2, preview->height() - notice->height() - Scale::size(40));
    return preview;
}

} // namespace

GALLERY_SCENE("notices/screenshot-saved")
{
    shot.addWindow(previewWithNotice(ScreenShotToastWidget::FileSaved));
}

GALLERY_SCENE("notices/screenshot-failed")
{
    shot.addWindow(previewWithNotice(ScreenShotToastWidget::Failed));
}
