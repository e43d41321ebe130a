/*
 * Routes clicks on the menu's rows to the dialogs and side popups they open. Each row reports its
 * type number to slotChecked, which clears the shade of the other rows, shows the matching window
 * and hides the ones that would compete with it. The windows answer through their own signals,
 * which unshade the row and close the window again. The audio switch takes another path: it writes
 * the stored setting and may start the cable's installation, and the setting is read back whenever
 * the menu is shown.
 */
#include "SettingsMenuWidget.h"

#include "AboutMenuDialog.h"
#include "DeviceNameMenuDialog.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuWidget.h"
#include "QsLog.h"
#include "Settings.h"
#include "TranslatorUIHelper.h"
#include "ui_SettingsMenuWidget.h"

namespace {

enum RowType { About = 1, DeviceName = 2, Language = 3, Invitation = 4, VirtualAudio = 5 };

} // namespace

SettingsMenuWidget::SettingsMenuWidget(QWidget *parent, AudioUtils *audio)
    : MenuPopup(parent, QSize(198, 188))
    , m_ui(new Ui::SettingsMenuWidget)
    , m_audio(audio)
{
    m_ui->setupUi(this);
    setUpFrame(m_ui->widget_main);

    const QList<MenuCheckRow *> rows = menuRows();
    // The position in menuRows() decides the type: index 0 becomes 1 (About) and index 3 becomes 4
    // (Invitation). Reordering that list without changing RowType would make rows open the wrong
    // window.
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setType(i + 1);
    m_ui->widget_virtual_audio->setType(VirtualAudio);
    // No row has type 0, so this clears all four.
    uncheckRowsExcept(0);
    refreshSwitch();
    for (MenuCheckRow *row : rows)
        connect(row, &MenuCheckRow::checked, this, &SettingsMenuWidget::slotChecked);
    connect(m_ui->widget_virtual_audio, &MenuCheckRow::checked, this, &SettingsMenuWidget::slotChecked);

    // The four windows get no parent, so Qt will not delete them along with the menu; the
    // destructor does.
    m_about = new AboutMenuDialog(nullptr);
    m_deviceName = new DeviceNameMenuDialog(nullptr);
    connect(m_deviceName, &DeviceNameMenuDialog::signalCancelEditEvent, this, &SettingsMenuWidget::slotCancelEditEvent);
    connect(m_deviceName, &DeviceNameMenuDialog::signalSaveEditEvent, this, &SettingsMenuWidget::slotSaveEditEvent);
    m_language = new LanguageMenuWidget(nullptr);
    connect(m_language, &LanguageMenuWidget::signalLanguageMenuWidgetClicked, this,
            &SettingsMenuWidget::slotLanguageMenuWidgetClicked);
    m_invitation = new InvitationMenuWidget(nullptr);
    connect(m_invitation, &InvitationMenuWidget::signalInvitationMenuWidgetClicked, this,
            &SettingsMenuWidget::slotInvitationMenuWidgetClicked);

    // Emitted on the installer job's thread: queued to this one.
    connect(m_audio, &AudioUtils::finishRunPlovexAudio, this, &SettingsMenuWidget::finishRunPlovexAudio);
}

SettingsMenuWidget::~SettingsMenuWidget()
{
    delete m_invitation;
    delete m_language;
    delete m_deviceName;
    delete m_about;
    delete m_ui;
}

void SettingsMenuWidget::showMenu()
{
    uncheckRowsExcept(0);
    refreshSwitch();
    show();
}

void SettingsMenuWidget::hideAll()
{
    m_invitation->hide();
    m_language->hide();
    hide();
}

void SettingsMenuWidget::slotChecked(int type)
{
    switch (type) {
    case About:
        uncheckRowsExcept(About);
        hideAll();
        m_about->showDialog();
        // Moved after showing, since centrePoint works from the dialog's current size.
        m_about->move(centrePoint(m_about));
        break;
    case DeviceName:
        uncheckRowsExcept(DeviceName);
        // A dialog that is still open is rejected before it is shown again.
        closeDeviceNameDialog();
        m_deviceName->show();
        m_deviceName->move(centrePoint(m_deviceName));
        m_language->hide();
        m_invitation->hide();
        break;
    case Language:
        uncheckRowsExcept(Language);
        m_language->show();
        m_language->move(sidePoint(m_ui->widget_language));
        m_invitation->hide();
        break;
    case Invitation:
        uncheckRowsExcept(Invitation);
        m_invitation->show();
        m_invitation->move(sidePoint(m_ui->widget_invitation));
        m_language->hide();
        break;
    case VirtualAudio:
        // Type 5 is not in menuRows(), so all four other rows lose their shade and the switch
        // keeps its state.
        uncheckRowsExcept(VirtualAudio);
        // The row has already toggled itself, so isChecked() is the state the user just chose.
        dealVirtualAudioSwitch(m_ui->widget_virtual_audio->isChecked());
        m_language->hide();
        m_invitation->hide();
        break;
    default:
        break;
    }
}

void SettingsMenuWidget::slotCancelEditEvent()
{
    m_ui->widget_device_name->setChecked(false);
    closeDeviceNameDialog();
}

void SettingsMenuWidget::slotSaveEditEvent()
{
    // Saving closes the dialog the same way as cancelling; the listener is told only after that.
    slotCancelEditEvent();
    emit signalDeviceNameChange();
}

void SettingsMenuWidget::slotLanguageMenuWidgetClicked(int language)
{
    m_ui->widget_language->setChecked(false);
    m_language->hide();
    // The popup is closed before the change is announced to the listeners of TranslatorUIHelper.
    TranslatorUIHelper::instance()->changeLanguage(language);
}

void SettingsMenuWidget::slotInvitationMenuWidgetClicked()
{
    m_ui->widget_invitation->setChecked(false);
    m_invitation->hide();
}

void SettingsMenuWidget::finishRunPlovexAudio()
{
    m_audio->startDeaultAudio();
}

QList<MenuCheckRow *> SettingsMenuWidget::menuRows() const
{
    return { m_ui->widget_about, m_ui->widget_device_name, m_ui->widget_language, m_ui->widget_invitation };
}

// Rows 1 to 4 other than type lose their shade (all of them for any other number).
void SettingsMenuWidget::uncheckRowsExcept(int type)
{
    // Leaves the row of the given type as it is and does not check it.
    for (MenuCheckRow *row : menuRows()) {
        if (row->type() != type)
            row->setChecked(false);
    }
}

void SettingsMenuWidget::refreshSwitch()
{
    // Without a cable the stored setting itself is set to 0, not just the switch, so a cable that
    // appears later does not turn the switch on by itself.
    if (!m_audio->hasVirtualAudioCable())
        saveVirtualAudioEnable(0);
    m_ui->widget_virtual_audio->setChecked(isVirtualAudioEnabled() == 1);
}

void SettingsMenuWidget::dealVirtualAudioSwitch(bool on)
{
    if (on) {
        ensureVirtualAudioCable();
        // Saved whether or not the cable is present yet; a later refreshSwitch that finds no cable
        // sets it back to 0.
        saveVirtualAudioEnable(1);
    } else {
        saveVirtualAudioEnable(0);
    }
}

void SettingsMenuWidget::ensureVirtualAudioCable()
{
    // Tested first, so that switching on again during an installation does not start a second one.
    if (m_audio->isBusy()) {
        QLOG_DEBUG() << "Install virtual audio  driver is doing,wait and return";
        return;
    }
    if (!m_audio->hasVirtualAudioCable()) {
        m_audio->startRunPlovexAudioDevice();
        return;
    }
    QLOG_DEBUG() << "Virtual audio driver ready.";
}

void SettingsMenuWidget::closeDeviceNameDialog()
{
    if (m_deviceName->isVisible())
        m_deviceName->reject();
}

QPoint SettingsMenuWidget::centrePoint(const QWidget *dialog) const
{
    // Half the difference in size goes on each side: a window at left 100 and 1000 wide puts a 400
    // wide dialog at 100 + 300 = 400. Without a parent the rectangle is empty and the dialog is
    // centred on the screen's origin.
    const QRect window = parentWidget() ? parentWidget()->geometry() : QRect();
    const QRect box = dialog->geometry();
    return QPoint(window.left() + (window.width() - box.width()) / 2,
                  window.top() + (window.height() - box.height()) / 2);
}

QPoint SettingsMenuWidget::sidePoint(const QWidget *row) const
{
    // QRect::right() is left + width - 1, so a popup at left 100 and 198 wide gives 297 - 7 = 290,
    // which is 8 pixels inside its outer edge and bridges the shadow margin. The vertical offset
    // of 4 grows with the scale, the 7 does not.
    const QRect popup = geometry();
    return QPoint(popup.right() - 7, int(float(row->y() + popup.top()) + 4 * scale()));
}
