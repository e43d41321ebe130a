#pragma once

#include "AudioUtils.h"
#include "MenuPopup.h"

#include <QPoint>

class AboutMenuDialog;
class DeviceNameMenuDialog;
class InvitationMenuWidget;
class LanguageMenuWidget;
class MenuCheckRow;

namespace Ui {
class SettingsMenuWidget;
}

// The main window's settings menu: "About", "Device name", "Language", "Invitation" and the
// switch "Virtual Audio Cable". It owns the About and device-name dialogs (centred on the
// main window) and the language and invitation popups (beside its own right edge), and
// decides which of them shows. The switch follows "virtual_audio_enable", forced off while
// no cable is present; switching it on installs the cable when it is missing.
class SettingsMenuWidget : public MenuPopup {
    Q_OBJECT
public:
    explicit SettingsMenuWidget(QWidget *parent, AudioUtils *audio = AudioUtils::instance());
    ~SettingsMenuWidget() override;
    SettingsMenuWidget(const SettingsMenuWidget &) = delete;
    SettingsMenuWidget &operator=(const SettingsMenuWidget &) = delete;

    // Clears the rows' shades, sets the switch from the setting and shows the popup where
    // the caller has moved it.
    void showMenu();
    // Hides the invitation and language popups and this one; open dialogs stay open.
    void hideAll();

    DeviceNameMenuDialog *deviceNameMenuDialog() const { return m_deviceName; }
    LanguageMenuWidget *languageMenuWidget() const { return m_language; }
    InvitationMenuWidget *invitationMenuWidget() const { return m_invitation; }

signals:
    void signalDeviceNameChange();

public slots:
    void slotChecked(int type);
    void slotCancelEditEvent();
    void slotSaveEditEvent();
    void slotLanguageMenuWidgetClicked(int language);
    void slotInvitationMenuWidgetClicked();
    void finishRunPlovexAudio();

private:
    QList<MenuCheckRow *> menuRows() const;
    void uncheckRowsExcept(int type);
    void refreshSwitch();
    void dealVirtualAudioSwitch(bool on);
    void ensureVirtualAudioCable();
    void closeDeviceNameDialog();
    QPoint centrePoint(const QWidget *dialog) const;
    QPoint sidePoint(const QWidget *row) const;

    Ui::SettingsMenuWidget *m_ui;
    AudioUtils *m_audio;
    AboutMenuDialog *m_about = nullptr;
    DeviceNameMenuDialog *m_deviceName = nullptr;
    LanguageMenuWidget *m_language = nullptr;
    InvitationMenuWidget *m_invitation = nullptr;
};
