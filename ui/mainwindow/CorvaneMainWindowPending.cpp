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

// ---- Mirroring ----

void CorvaneMainWindow::startMirror()
{
    // One session at a time: a late "allowed" or an accepted invitation while mirroring
    // would otherwise leave a running session unreachable and send two streams.
    if (isMirroring())
        return;
    if (isPreviewStarted()) {
        QLOG_DEBUG() << "Please stop TV Mirror first!";
        return;
    }
    m_mdns->setPaused(true);
    if (!m_serverIp.isEmpty()) {
        QLOG_DEBUG() << "start mirror:" << m_serverIp;
        delete m_stateManager;
        m_stateManager = new MirrorStateManager(m_serverIp);
        const QByteArray host = m_serverIp.toLatin1();
        m_rtsp = new desktop_rtsp(host.constData(), m_captureWindow, !m_isQuesselPro);
        m_rtsp->setFlag(0);
        m_rtsp->startRTSP();
        connect(m_rtsp, &desktop_rtsp::notifyStatus, this, &CorvaneMainWindow::slotNotifyMirroringStatus);
        if (m_heartbeat)
            m_heartbeat->setStatus(true);
    }
    m_mirrorTimeTimer->start(1000);
}

void CorvaneMainWindow::stopMirror()
{
    m_mdns->setPaused(false);
    if (m_rtsp) {
        m_rtsp->stopRTSP();
        delete m_rtsp;
        m_rtsp = nullptr;
    }
    if (m_heartbeat)
        m_heartbeat->setStatus(false);
    m_mirrorTimeTimer->stop();
    *m_mirrorTime = QTime(0, 0, 0, 0);
}

void CorvaneMainWindow::pauseMirrorLater()
{
    if (m_currentStatus != STATUS_MIRROR_PAUSE) {
        QLOG_DEBUG() << "mirror pause but current is not STATUS_MIRROR_PAUSE";
        return;
    }
    if (m_rtsp) {
        m_rtsp->pauseMirror();
        QLOG_DEBUG() << "mirror pause!";
    } else {
        QLOG_DEBUG() << "mirror pause but mHandleshake is null!";
    }
}

void CorvaneMainWindow::raiseWindowBriefly()
{
    raise();
}

void CorvaneMainWindow::slotNotifyMirroringStatus(int status)
{
    QLOG_DEBUG() << "Notify Mirroring status:" << status;
    if (status == 0) {
        QLOG_ERROR() << "the mirror success";
        emit signalNotifyStatus(STATUS_MIRROR_SUCCESS);
        return;
    }
    emit signalNotifyStatus(STATUS_MIRROR_ERROR);
}

void CorvaneMainWindow::updateMirrorTime()
{
    *m_mirrorTime = m_mirrorTime->addSecs(1);
    m_ui->label_mirroring_time->setText(m_mirrorTime->toString(QStringLiteral("hh:mm:ss")));
}

void CorvaneMainWindow::on_btn_mirror_clicked()
{
    emit signalNotifyStatus(STATUS_MIRROR_START);
}

void CorvaneMainWindow::on_btn_mirror_control_clicked()
{
    emit signalNotifyStatus(STATUS_MIRROR_CONTROL_START);
}

void CorvaneMainWindow::on_btn_mirror_share_clicked(bool)
{
    if (m_rtsp)
        emit signalNotifyStatus(m_rtsp->isMirrorPaused() ? STATUS_MIRROR_RESUME : STATUS_MIRROR_PAUSE);
}

void CorvaneMainWindow::on_btn_mirror_stop_clicked()
{
    emit signalNotifyStatus(STATUS_MIRROR_STOP);
}

// ---- The notices' answers ----

void CorvaneMainWindow::slotCancelRequestEvent()
{
    QLOG_DEBUG() << "CorvaneMainWindow::slotCancelRequestEvent";
    emit signalNotifyStatus(STATUS_REQUEST_CANCEL);
}

void CorvaneMainWindow::slotAllowRequestAgain()
{
    QLOG_DEBUG() << "CorvaneMainWindow::slotAllowRequestAgain";
    emit signalNotifyStatus(STATUS_REQUEST_AGAIN);
}

void CorvaneMainWindow::slotCancelRequestAgain()
{
    QLOG_DEBUG() << "CorvaneMainWindow::slotCancelRequestAgain";
    emit signalNotifyStatus(STATUS_REQUEST_AGAIN_CANCEL);
}

void CorvaneMainWindow::slotRequestTimeoutEvent()
{
    QLOG_DEBUG() << "CorvaneMainWindow::slotRequestTimeoutEvent";
    emit signalNotifyStatus(STATUS_REQUEST_TIMEOUT);
}

void CorvaneMainWindow::slotAllowInviteCastEvent()
{
    QLOG_DEBUG() << "CorvaneMainWindow::slotAllowInviteCastEvent";
    emit signalNotifyStatus(STATUS_INVITE_CAST_ACCEPT);
}

void CorvaneMainWindow::slotDenyInviteCastEvent()
{
    QLOG_DEBUG() << "CorvaneMainWindow::slotDenyInviteCastEvent";
    emit signalNotifyStatus(STATUS_INVITE_CAST_DENY);
}

void CorvaneMainWindow::slotRequestInviteCastTimoutEvent()
{
    QLOG_DEBUG() << "CorvaneMainWindow::slotRequestInviteCastTimoutEvent";
    emit signalNotifyStatus(STATUS_INVITE_CAST_TIMEOUT);
}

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

// ---- File sharing ----

void CorvaneMainWindow::startWebServer() { }

void CorvaneMainWindow::doPlayFile() { }

void CorvaneMainWindow::closeFileDialogs() { }

void CorvaneMainWindow::resetShareTab()
{
    slotTabChooseWidgetChecked(1);
}

void CorvaneMainWindow::slotCancelShareItems() { }

void CorvaneMainWindow::slotResendShareItems() { }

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

// ---- Network ----

void CorvaneMainWindow::updateNetwork()
{
    QString name = m_hardInfo.getNetworkName();
    const QString address = m_hardInfo.getLocalIP();
    const bool available = !address.isEmpty();
    if (!available)
        name = QStringLiteral("NULL");
    QLOG_DEBUG() << "network status " << available << " ip " << address << " ssid " << name;
    m_lastNetworkName = name;
    m_lastLocalIp = address;
    if (available != m_networkAvailable) {
        m_networkAvailable = available;
        QLOG_DEBUG() << (available ? "Network is available" : "Network is unavailable");
        emit signalNotifyStatus(available ? STATUS_NETWORK_AVAILABLE : STATUS_NETWORK_UNAVAILABLE);
    }
}

void CorvaneMainWindow::onNetworkChanged(bool available)
{
    if (available) {
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connect);
        m_ui->listWidget->clearAll();
        m_deviceCleanupTimer.start(m_deviceCleanupPeriodMs);
        return;
    }
    resetConnection();
    m_deviceCleanupTimer.stop();
    m_ui->stackedWidget_connect_body->setCurrentWidget(m_ui->page_connect_no_device);
    resetConnectInput();
    m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_unconnected);
}

// ---- Tray, popups and window ----

void CorvaneMainWindow::initTrayIcon() { }

void CorvaneMainWindow::systemTrayIconActivated(QSystemTrayIcon::ActivationReason) { }

void CorvaneMainWindow::restoreMainWindow()
{
    showNormal();
}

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

void CorvaneMainWindow::slotLanguageChanged(int) { }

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

void CorvaneMainWindow::countLogFolderClicks() { }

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

void CorvaneMainWindow::mousePressEvent(QMouseEvent *event)
{
    if (m_ui->stackedWidget_device_input_edit->currentWidget() == m_ui->page_customlineedit_widget
        && m_ui->lineEdit_input->hasFocus())
        m_ui->lineEdit_input->clearFocus();
    QMainWindow::mousePressEvent(event);
}

void CorvaneMainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QMainWindow::mouseReleaseEvent(event);
}

void CorvaneMainWindow::mouseMoveEvent(QMouseEvent *event)
{
    QMainWindow::mouseMoveEvent(event);
}

void CorvaneMainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}
