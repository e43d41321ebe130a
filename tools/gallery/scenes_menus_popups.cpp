// The menus' popups and the About dialog, in the states the presenter meets them in.
#include "AboutMenuDialog.h"
#include "AudioUtils.h"
#include "Gallery.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuWidget.h"
#include "MenuCheckRow.h"
#include "MirrorSourceChooseWidget.h"
#include "MirrorSourceWidget.h"
#include "Scale.h"
#include "Settings.h"
#include "SettingsMenuWidget.h"
#include "fakes/FakePlaybackDevices.h"
#include "mirror_voice_widget.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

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

namespace {

// The settings popup as the main window opens it, on playback devices that hold the cable
// and with the switch on; the sub-popup of the given row open beside it.
void addSettingsMenu(GalleryShot &shot, const char *openRow)
{
    auto devices = std::make_shared<corvane::platform::FakePlaybackDevices>();
    devices->setDevices({ QStringLiteral("Speakers"), QStringLiteral("Virtual Audio Cable") });
    auto *audio = new AudioUtils(devices);
    saveVirtualAudioEnable(1);
    auto *menu = new SettingsMenuWidget(nullptr, audio);
    menu->move(Scale::size(400), Scale::size(120));
    menu->showMenu();
    if (openRow) {
        auto *row = menu->findChild<MenuCheckRow *>(QLatin1String(openRow));
        row->setChecked(true);
        menu->slotChecked(row->type());
    }
    // The sub-popups belong to the menu, which deletes them: listed first, deleted last.
    if (menu->languageMenuWidget()->isVisible())
        shot.addWindow(menu->languageMenuWidget());
    if (menu->invitationMenuWidget()->isVisible())
        shot.addWindow(menu->invitationMenuWidget());
    shot.addWindow(menu);
    shot.keep(audio);
}

} // namespace

GALLERY_SCENE("menus/settings-popup")
{
    addSettingsMenu(shot, nullptr);
}

GALLERY_SCENE("menus/settings-language")
{
    addSettingsMenu(shot, "widget_language");
}

GALLERY_SCENE("menus/settings-invitation")
{
    addSettingsMenu(shot, "widget_invitation");
}
