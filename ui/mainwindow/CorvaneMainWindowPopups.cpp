// The window's popups: the settings menu, the mirror-source choice and the volume slider,
// placed beside their buttons, and closed again by presses elsewhere on the desktop.
#include "CorvaneMainWindow.h"

#include "DeviceNameMenuDialog.h"
#include "InvitationMenuWidget.h"
#include "LanguageMenuWidget.h"
#include "MirrorSourceWidget.h"
#include "Settings.h"
#include "SettingsMenuWidget.h"
#include "WindowAtPoint.h"
#include "mirror_voice_widget.h"
#include "ui_CorvaneMainWindow.h"

#include <QApplication>

namespace {

// Presses this close to the invitation and mirror-source popups' edges count as outside.
constexpr int kPopupEdgeSlack = 8;

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Whether the point, moved kPopupEdgeSlack pixels away from the rectangle's centre on each
// axis, still lies inside the rectangle.
bool insideShrunk(const QRect &rect, const QPoint &point)
{
    const QPoint centre = rect.center();
    const int x = point.x() < centre.x() ? point.x() - kPopupEdgeSlack : point.x() + kPopupEdgeSlack;
    const int y = point.y() < centre.y() ? point.y() - kPopupEdgeSlack : point.y() + kPopupEdgeSlack;
    return rect.contains(x, y);
}

// Whether the desktop shows the popup's own window at a desktop point: the X server's
// answer where it has one (another program's window may cover the popup), elsewhere the
// application's own windows decide.
bool popupShownAt(QWidget *popup, const QPoint &point)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (const std::optional<bool> shown = corvane::platform::windowShownAt(popup->winId(), point))
            return *shown;
    }
    return QApplication::topLevelAt(point) == popup->window();
}

} // namespace

void CorvaneMainWindow::on_btn_setting_clicked()
{
    m_mirrorSourceWidget->hide();
    if (m_settingsMenu->isVisible()) {
        m_settingsMenu->hideAll();
        return;
    }
    const double x = m_ui->btn_setting->x() + 92;
    const double y = height() - 100 - 24 * m_scale - m_ui->btn_setting->height() - m_settingsMenu->height();
    m_settingsMenu->move(mapToGlobal(QPoint(int(x), int(y))));
    m_settingsMenu->showMenu();
}

void CorvaneMainWindow::toggleMirrorSourcePopup()
{
    m_settingsMenu->hideAll();
    if (m_mirrorSourceWidget->isVisible()) {
        m_mirrorSourceWidget->hide();
        return;
    }
    const double x = 400 * m_scale + 100 - 8;
    const double y = 420 * m_scale + 100;
    m_mirrorSourceWidget->move(mapToGlobal(QPoint(int(x), int(y))));
    m_mirrorSourceWidget->show();
}

void CorvaneMainWindow::on_btn_mirror_source_full_screen_text_clicked()
{
    toggleMirrorSourcePopup();
}

void CorvaneMainWindow::on_btn_mirror_source_full_screen_icon_clicked()
{
    toggleMirrorSourcePopup();
}

void CorvaneMainWindow::on_btn_mirror_source_extend_screen_text_clicked()
{
    toggleMirrorSourcePopup();
}

void CorvaneMainWindow::on_btn_mirror_source_extend_screen_icon_clicked()
{
    toggleMirrorSourcePopup();
}

void CorvaneMainWindow::slotMirrorSourceChanged()
{
    m_mirrorSourceWidget->hide();
    m_ui->stackedWidget_mirror_source->setCurrentWidget(isExtendScreenEnabled() != 0
            ? m_ui->page_mirror_source_extend_screen
            : m_ui->page_mirror_source_full_screen);
}

void CorvaneMainWindow::on_btn_mirror_voice_clicked()
{
    if (m_voiceWidget->isVisible()) {
        m_voiceWidget->hide();
        return;
    }
    const double x = -12 * m_scale;
    const double y = 2 * m_scale - m_voiceWidget->height();
    m_voiceWidget->move(m_ui->btn_mirror_voice->mapToGlobal(QPoint(int(x), int(y))));
    m_voiceWidget->show();
}

void CorvaneMainWindow::dealVolume(int value)
{
    saveSetting(QStringLiteral("/other/volume"), QString::number(value));
    setVoiceButtonStyle(readSettingVolume() != 0);
}

void CorvaneMainWindow::setVoiceButtonStyle(bool on)
{
    m_ui->btn_mirror_voice->setStyleSheet(
        QStringLiteral("QPushButton#btn_mirror_voice{border-image: url(:/res/res/vedizezuv/%1);};"
                       "QPushButton:focus{outline: none;}")
            .arg(on ? QLatin1String("icon_mirror_voice_on.png") : QLatin1String("icon_mirror_voice_off.png")));
}

void CorvaneMainWindow::slotChangeNameEvent()
{
    emit signalNotifyStatus(STATUS_CLIENT_NAME_CHANGED);
    m_ui->label_mirroring_local_name->setText(readClientName());
}

// A left press anywhere on the desktop (desktop coordinates).
void CorvaneMainWindow::mousePressSlot(int x, int y)
{
    const QPoint point(x, y);
    if (m_settingsMenu->isVisible())
        closeSettingsOnOutsidePress(point);
    if (m_mirrorSourceWidget->isVisible())
        closeMirrorSourceOnOutsidePress(point);
}

// The settings button closes its popup itself; presses on the popup or on its open
// sub-popups keep them, as does anything while the device-name dialog is open.
void CorvaneMainWindow::closeSettingsOnOutsidePress(const QPoint &point)
{
    if (globalRect(m_ui->btn_setting).contains(point))
        return;
    const auto pressedOn = [&](QWidget *popup, bool shrunk) {
        if (!popup->isVisible())
            return false;
        const QRect rect = popup->geometry();
        const bool inside = shrunk ? insideShrunk(rect, point) : rect.contains(point);
        return inside && popupShownAt(popup, point);
    };
    if (pressedOn(m_settingsMenu, false) || pressedOn(m_settingsMenu->languageMenuWidget(), false)
        || pressedOn(m_settingsMenu->invitationMenuWidget(), true))
        return;
    if (!m_settingsMenu->deviceNameMenuDialog()->isVisible())
        m_settingsMenu->hideAll();
}

void CorvaneMainWindow::closeMirrorSourceOnOutsidePress(const QPoint &point)
{
    const QWidget *buttons[] = { m_ui->btn_mirror_source_full_screen_text, m_ui->btn_mirror_source_full_screen_icon,
        m_ui->btn_mirror_source_extend_screen_text, m_ui->btn_mirror_source_extend_screen_icon };
    for (const QWidget *button : buttons) {
        if (button->isVisible() && globalRect(button).contains(point))
            return;
    }
    if (insideShrunk(m_mirrorSourceWidget->geometry(), point) && popupShownAt(m_mirrorSourceWidget, point))
        return;
    m_mirrorSourceWidget->hide();
}
