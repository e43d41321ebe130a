// The menus' popups and the About dialog, in the states the presenter meets them in.
#include "AboutMenuDialog.h"
#include "Gallery.h"
#include "MirrorSourceChooseWidget.h"
#include "MirrorSourceWidget.h"
#include "Scale.h"
#include "Settings.h"
#include "mirror_voice_widget.h"

#include <QEvent>
#include <QCoreApplication>

GALLERY_SCENE("menus/mirror-source-popup")
{
    // Extending chosen, the pointer resting on the full-screen row.
    saveExtendScreenEnable(1);
    auto *popup = new MirrorSourceWidget(nullptr);
    popup->move(Scale::size(200), Scale::size(200));
    QEvent enter(QEvent::HoverEnter);
    QCoreApplication::sendEvent(popup->findChild<MirrorSourceChooseWidget *>(QStringLiteral("widget_full_screen")),
                                &enter);
    shot.addWindow(popup);
    saveExtendScreenEnable(0);
}

GALLERY_SCENE("menus/volume-popup")
{
    auto *popup = new mirror_voice_widget(nullptr);
    popup->setSliderPosition(64);
    shot.addWindow(popup);
}

GALLERY_SCENE("menus/about-dialog")
{
    auto *dialog = new AboutMenuDialog(nullptr);
    dialog->showDialog();
    shot.addWindow(dialog);
}
