// The window's remaining concerns in their first, plain form: mirroring, the notices'
// answers, preview and view, file sharing, tray, network, popups and looks. Each part
// moves to its own concern file (see CorvaneMainWindow.h) as it is completed there.
#include "CorvaneMainWindow.h"

#include "MirrorStateManager.h"
#include "QsLog.h"
#include "Settings.h"
#include "desktop_heartbeat.h"
#include "desktop_mdns.h"
#include "desktop_preview_control.h"
#include "desktop_radioview.h"
#include "desktop_radioview_v2_fullscreen.h"
#include "desktop_rtsp.h"
#include "ui_CorvaneMainWindow.h"

#include <QTime>

// ---- Preview, view and tabs ----

void CorvaneMainWindow::startRadioview()
{
    if (isRadioviewStarted())
        return;
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_video);
    m_ui->widget_view_video->startRadioview(m_serverIp, m_lastLocalIp);
    m_fullscreenView->startRadioview(m_serverIp, m_lastLocalIp);
}

void CorvaneMainWindow::stopRadioview()
{
    if (!isRadioviewStarted())
        return;
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_exit);
    m_ui->widget_view_video->stopRadioview();
    m_fullscreenView->stopRadioview();
    if (!m_fullscreenView->isHidden())
        m_fullscreenView->hideRadioview();
}

bool CorvaneMainWindow::isRadioviewStarted() const
{
    return m_ui->widget_view_video->isRadioviewStarted() || m_fullscreenView->isRadioviewStarted();
}

void CorvaneMainWindow::showViewDisabledPage()
{
    stopRadioview();
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_unable);
}

void CorvaneMainWindow::slotTabChooseWidgetChecked(int tabType)
{
    if (tabType == m_currentTab)
        return;
    m_ui->widget_choose_connect->setChecked(tabType == 1);
    m_ui->widget_choose_view->setChecked(tabType == 2);
    m_ui->widget_choose_share_items->setChecked(tabType == 3);
    m_currentTab = tabType;
    if (tabType == 1) {
        if (isRadioviewStarted())
            emit signalNotifyStatus(STATUS_VIEW_STOP);
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connected);
        return;
    }
    if (isPreviewStarted())
        m_activePreview->stopPreview();
    if (isMirroring())
        emit signalNotifyStatus(STATUS_MIRROR_STOP);
    if (tabType == 2) {
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_view);
        emit signalNotifyStatus(STATUS_VIEW_START);
    } else {
        emit signalNotifyStatus(STATUS_SHARE_ITEMS);
    }
}

void CorvaneMainWindow::on_btn_view_play_clicked()
{
    startRadioview();
}

void CorvaneMainWindow::menuButtonClickSlot(int hint)
{
    if (hint == 0) {
        m_fullscreenView->showRadioview();
    } else if (hint == 3) {
        stopRadioview();
    }
}

void CorvaneMainWindow::fullScreenMenuButtonClickSlot(int hint)
{
    if (hint == 0)
        m_fullscreenView->hideRadioview();
    else if (hint == 3)
        stopRadioview();
}

void CorvaneMainWindow::radioviewStopByServerSlot()
{
    stopRadioview();
}

void CorvaneMainWindow::slotDealServerStopPreview()
{
    QLOG_DEBUG() << "Screen record of the Receiver is occupied";
}

// ---- Receiver list ----

void CorvaneMainWindow::slotDeviceAvailibleList(QList<receiver_device> data)
{
    m_ui->listWidget->updateAvailableDevices(data);
}

void CorvaneMainWindow::slotClearUselessDevices()
{
    m_ui->listWidget->clearUselessDevices();
}

void CorvaneMainWindow::slotNoDeviceExist()
{
    m_ui->stackedWidget_connect_body->setCurrentWidget(m_ui->page_connect_no_device);
}

void CorvaneMainWindow::slotDevicesExist()
{
    m_ui->stackedWidget_connect_body->setCurrentWidget(m_ui->page_connect_devices);
}

// ---- Tray, popups and window ----

void CorvaneMainWindow::on_btn_setting_clicked() { }
void CorvaneMainWindow::on_btn_mirror_source_full_screen_text_clicked() { }
void CorvaneMainWindow::on_btn_mirror_source_full_screen_icon_clicked() { }
void CorvaneMainWindow::on_btn_mirror_source_extend_screen_text_clicked() { }
void CorvaneMainWindow::on_btn_mirror_source_extend_screen_icon_clicked() { }
void CorvaneMainWindow::slotMirrorSourceChanged() { }
void CorvaneMainWindow::on_btn_mirror_voice_clicked() { }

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

void CorvaneMainWindow::mousePressSlot(int, int) { }

void CorvaneMainWindow::on_btn_win_min_clicked()
{
    showMinimized();
}

void CorvaneMainWindow::rezieWindow(int)
{
    m_scale = computeScale();
    applyScaledSizes();
    applyFonts();
}

void CorvaneMainWindow::slotPlaceHolderTextWidgetClicked()
{
    if (m_ui->stackedWidget_device_input_edit->currentWidget() != m_ui->page_placeholdertext_widget)
        return;
    setInputStyle(2);
    setConnectButtonStyle(1);
    m_ui->lineEdit_input->setFocus();
}

void CorvaneMainWindow::setInputStyle(int look)
{
    if (look == m_inputLook)
        return;
    m_inputLook = look;
    const bool error = look == 4;
    m_ui->widget_device_input_error_icon->setVisible(error);
    m_ui->widget_device_input_error_text->setVisible(error);
    m_ui->stackedWidget_device_input_edit->setCurrentWidget(
        look == 1 ? m_ui->page_placeholdertext_widget : m_ui->page_customlineedit_widget);
    if (look == 4) {
        m_ui->page_customlineedit_widget->setStyleSheet(QStringLiteral(
            "QWidget#page_customlineedit_widget{background-color: rgba(255, 77, 79, 0.1);border-radius:8px;}"));
        m_ui->lineEdit_input->setStyleSheet(QStringLiteral(
            "QLineEdit#lineEdit_input{background-color: rgb(255,255,255);border-radius:8px;border:1px solid rgb(255,77,79);}"));
    } else if (look == 2) {
        m_ui->page_customlineedit_widget->setStyleSheet(QStringLiteral(
            "QWidget#page_customlineedit_widget{background-color: rgba(0, 133, 255, 0.1);border-radius:8px;}"));
        m_ui->lineEdit_input->setStyleSheet(QStringLiteral(
            "QLineEdit#lineEdit_input{background-color: rgb(255,255,255);border-radius:8px;border:1px solid rgb(0,133,255);}"));
    } else if (look == 3) {
        m_ui->page_customlineedit_widget->setStyleSheet(
            QStringLiteral("QWidget#page_customlineedit_widget{background-color: rgb(255, 255, 255);}"));
        m_ui->lineEdit_input->setStyleSheet(QStringLiteral(
            "QLineEdit#lineEdit_input{background-color: rgb(244,244,245);border-radius:8px;border:none;;}"));
    }
}

void CorvaneMainWindow::setConnectButtonStyle(int look)
{
    if (look == m_connectButtonLook)
        return;
    m_connectButtonLook = look;
    if (look == 3) {
        m_ui->stackedWidget_btn_device_connect->setCurrentWidget(m_ui->page_btn_device_connecting);
        return;
    }
    m_ui->stackedWidget_btn_device_connect->setCurrentWidget(m_ui->page_btn_device_connect);
    m_ui->btn_device_connect->setStyleSheet(
        QStringLiteral("border-image: url(:/res/res/vedizezuv/icon_btn_connect.png);background-color: rgb(%1);"
                       "border-radius: 8px;")
            .arg(look == 2 ? QLatin1String("9, 109, 217") : QLatin1String("24, 144, 255")));
}

bool CorvaneMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->lineEdit_input) {
        if (event->type() == QEvent::FocusIn) {
            setInputStyle(2);
            setConnectButtonStyle(1);
        } else if (event->type() == QEvent::FocusOut) {
            const bool empty = m_ui->lineEdit_input->text().isEmpty();
            setInputStyle(empty ? 1 : 3);
            setConnectButtonStyle(empty ? 1 : 2);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
