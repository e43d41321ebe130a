// The status machine: every change of the window's state arrives as a status code
// (MainWindowStatus.h) and is acted on here, one small function per code. Codes that
// ask the receiver's permission and answer its invitations are in CorvaneMainWindowRequests.cpp,
// those of the preview, the views and the tabs in CorvaneMainWindowViews.cpp.
#include "CorvaneMainWindow.h"

#include "ConnectFailedToastDialog.h"
#include "MirrorContradictToastDialog.h"
#include "Messenger.h"
#include "PassWordToastDialog.h"
#include "QsLog.h"
#include "Settings.h"
#include "TickCount.h"
#include "WindowPlacement.h"
#include "desktop_heartbeat.h"
#include "desktop_preview_control.h"
#include "desktop_rtsp.h"
#include "ui_CorvaneMainWindow.h"

#include <QThread>

namespace {

// Two reconnections of mirroring are at least this far apart.
constexpr quint32 kReconnectSpacingMs = 1001;
// Step of the polling in onMirrorReconnect. If 950 ms have passed since the last reconnection, one
// sleep brings it to about 1050 ms, which exceeds the 1001 ms required; the overshoot is roughly
// one step at most.
constexpr int kReconnectSleepStepMs = 100;

} // namespace

void CorvaneMainWindow::slotNotifyStatus(int status)
{
    QLOG_DEBUG() << "Notify Status:" << status;
    // Stored before the dispatch so that handlers see the new code, and stored even if no handler
    // exists: STATUS_CONNECTING does nothing below, yet dealDisconnectCommand depends on finding
    // it here.
    m_currentStatus = status;
    dispatchStatus(status);
}

// Maps each code to its handler. Handlers may emit further codes themselves, as onCastModeChanged
// does with STATUS_MIRROR_STOP, so m_currentStatus can differ once a handler has returned.
void CorvaneMainWindow::dispatchStatus(int status)
{
    switch (status) {
    case STATUS_CONNECT_FAILED: onConnectFailed(); break;
    case STATUS_CONNECTED: onConnected(); break;
    case STATUS_DISCONNECTED: onDisconnected(); break;
    case STATUS_MIRROR_START: onMirrorStart(); break;
    case STATUS_MIRROR_SUCCESS: onMirrorSuccess(); break;
    case STATUS_MIRROR_ERROR: onMirrorError(); break;
    case STATUS_MIRROR_PAUSE: onMirrorPause(); break;
    case STATUS_MIRROR_RESUME: onMirrorResume(); break;
    // It makes no difference who ended the mirroring, the presenter or the receiver: the window is
    // restored the same way.
    case STATUS_MIRROR_STOP:
    case STATUS_RECEIVER_STOP_MIRROR:
    case STATUS_MIRROR_STOPPED: onMirrorStop(); break;
    case STATUS_MIRROR_CONTROL_START: onMirrorControlStart(); break;
    case STATUS_NETWORK_UNAVAILABLE: onNetworkChanged(false); break;
    case STATUS_NETWORK_AVAILABLE: onNetworkChanged(true); break;
    case STATUS_REQUEST_REFUSED: onRequestRefused(); break;
    case STATUS_REQUEST_ALLOWED: onRequestAllowed(); break;
    case STATUS_REQUEST_TIMEOUT: onRequestTimeout(); break;
    case STATUS_REQUEST_CANCEL: onRequestCancel(); break;
    case STATUS_INVITE_CAST: onInviteCast(); break;
    case STATUS_INVITE_CAST_TIMEOUT: onInviteCastTimeout(); break;
    case STATUS_INVITE_CAST_CANCELLED: onInviteCastCancelled(); break;
    case STATUS_INVITE_CAST_ACCEPT: onInviteCastAccept(); break;
    case STATUS_INVITE_CAST_DENY: onInviteCastDeny(); break;
    case STATUS_CAST_MODE_CHANGED: onCastModeChanged(); break;
    case STATUS_MIRROR_MODE_CHANGED: onMirrorModeChanged(); break;
    case STATUS_CLIENT_NAME_CHANGED: onClientNameChanged(); break;
    case STATUS_SERVER_NAME_CHANGED: onServerNameChanged(); break;
    case STATUS_FULL_SCREEN_REQUEST: onFullScreenRequest(); break;
    case STATUS_FULL_SCREEN_CANCEL: onFullScreenCancel(); break;
    case STATUS_MIRROR_RECONNECT: onMirrorReconnect(); break;
    case STATUS_RECEIVER_START_MIRROR: onReceiverStartMirror(); break;
    case STATUS_EXIT_APP: exitApp(); break;
    case STATUS_SHARE_ITEMS: onShareItems(); break;
    case STATUS_REQUEST_AGAIN_CANCEL: onRequestAgainCancel(); break;
    case STATUS_REQUEST_AGAIN: onRequestAgain(); break;
    case STATUS_PASSWORD_INPUT_CANCEL: onPasswordInputCancel(); break;
    case STATUS_VIEW_START: onViewStart(); break;
    case STATUS_VIEW_STOP: stopRadioview(); break;
    case STATUS_VIEW_DISABLED: showViewDisabledPage(); break;
    case STATUS_RADIO_MODE_CHANGED: onRadioModeChanged(); break;
    default: break; // 1, 12, 26, 27, 33, 37 and unknown codes: stored only
    }
}

// ---- Connection ----

void CorvaneMainWindow::onConnectFailed()
{
    setUiEnabled(true);
    // A typed attempt shows its error on the input field and keeps the text there for correction;
    // an attempt from the list stops the loading display and shows a notice.
    if (m_byInput) {
        setInputStyle(4);
        setConnectButtonStyle(1);
    } else {
        resetDeviceListLoading();
        showToastCentred(m_connectFailedToast, 14);
    }
    // Releases whatever startConnectDevice had created; after a failure before that point there is
    // nothing to release and only the page and the fields are reset.
    resetConnection();
}

// The connection is accepted, so the window is unlocked and the tabs that need a receiver appear.
// hideReceiverTabs takes them away again when the session ends.
void CorvaneMainWindow::onConnected()
{
    setUiEnabled(true);
    m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connected);
    m_ui->stackedWidget_connected_body->setCurrentWidget(m_ui->page_device_connected_connected);
    m_ui->label_connected_device_name->setText(m_serverName);
    resetConnectInput();
    m_ui->widget_choose_view->show();
    m_ui->widget_choose_share_items->show();
    // Done here because the address and the name are now proven by a working connection.
    saveHistoryIfNeeded();
}

void CorvaneMainWindow::onDisconnected()
{
    // A file picker still open belongs to the session that is ending.
    closeFileDialogs();
    setUiEnabled(true);
    resetConnectInput();
    hideReceiverTabs();
    resetConnection();
}

// The view and share-items tabs serve a connected receiver only.
void CorvaneMainWindow::hideReceiverTabs()
{
    m_ui->widget_choose_view->setChecked(false);
    m_ui->widget_choose_share_items->setChecked(false);
    m_ui->widget_choose_view->hide();
    m_ui->widget_choose_share_items->hide();
}

// Cleans up as onConnectFailed does but shows no error, as the presenter ended the attempt.
void CorvaneMainWindow::onPasswordInputCancel()
{
    setUiEnabled(true);
    if (m_byInput)
        setConnectButtonStyle(1);
    else
        resetDeviceListLoading();
    resetConnection();
}

void CorvaneMainWindow::onServerNameChanged()
{
    // The new name is already in m_serverName: dealCMD stores it before it reports the change. The
    // PIN notice shows the name too and has to follow.
    m_ui->label_connected_device_name->setText(m_serverName);
    m_passwordToast->setDeviceName(m_serverName);
}

void CorvaneMainWindow::onClientNameChanged()
{
    if (m_messenger)
        m_messenger->senClientInfor();
}

// ---- Mirroring ----

void CorvaneMainWindow::onMirrorStart()
{
    QLOG_DEBUG() << "statr mirror";
    // The checks go from the window's own state to the receiver's rules: a second start is ignored
    // silently, while a running preview, which cannot be combined with mirroring, gets a notice.
    if (isMirroring()) {
        QLOG_DEBUG() << "isMirroring return !";
        return;
    }
    if (isPreviewStarted()) {
        QLOG_DEBUG() << "Please stop TV Mirror first!";
        showToastCentred(m_contradictToast);
        return;
    }
    // The cast mode is consulted for a Quessel Pro alone; an older receiver is mirrored to without
    // asking.
    if (!m_isQuesselPro) {
        startMirror();
        return;
    }
    // A mode not listed, such as the -1 that stands before the first CMD_CAST_MODE, starts nothing
    // and shows nothing.
    switch (m_castMode) {
    case CAST_MODE_DISABLED:
        QLOG_DEBUG() << "Server has disabled mirror!";
        showMirrorDisabledNotice();
        break;
    case CAST_MODE_ALLOWED:
        startMirror();
        break;
    case CAST_AUTH_MODE_REQUEST:
        QLOG_DEBUG() << " CAST_AUTH_MODE_REQUEST currentThreadId" << QThread::currentThreadId();
        // Mirroring does not start here in the two asking modes. It starts in onRequestAllowed,
        // once the receiver's answer has arrived.
        sendMirrorRequest("Waiting for cast permission...", nullptr);
        break;
    case CAST_MODE_PREVIEW_QUEUE:
        sendMirrorRequest(nullptr, "Waiting for cast preview permission...");
        break;
    default:
        break;
    }
}

// Shared by playing, paused and resumed mirroring, which differ by the icon. The file name
// replaces %1, so icon_mirror_playing.png becomes
// url(:/res/res/vedizezuv/icon_mirror_playing.png); the selector keeps the style to this one
// label.
void CorvaneMainWindow::showMirroringPage(const char *icon)
{
    m_ui->stackedWidget_connected_body->setCurrentWidget(m_ui->page_device_connected_mirroring);
    m_ui->label_device_mirroring_icon->setStyleSheet(
        QStringLiteral("QLabel#label_device_mirroring_icon{border-image: url(:/res/res/vedizezuv/%1);border:none;}")
            .arg(QLatin1String(icon)));
    m_ui->label_mirroring_local_name->setText(readClientName());
}

void CorvaneMainWindow::onMirrorSuccess()
{
    closeFileDialogs();
    // The mirroring page lies inside page_connect_connected, so from another tab the window must
    // first switch to tab 1 or the page would stay hidden.
    if (m_ui->stackedWidget_body->currentWidget() != m_ui->page_connect_connected)
        slotTabChooseWidgetChecked(1);
    m_ui->btn_mirror_share->setChecked(true);
    showMirroringPage("icon_mirror_playing.png");
    showMinimized();
}

void CorvaneMainWindow::onMirrorError()
{
    QLOG_DEBUG() << ".....STATUS_MIRROR_ERROR";
    // An error needs the same clean-up as a normal stop, including bringing the window back.
    onMirrorStop();
}

void CorvaneMainWindow::onMirrorPause()
{
    showMirroringPage("icon_mirror_connected.png");
    showMinimized();
    // Stops the one-second ticks for the length of the pause; onMirrorResume starts them again.
    m_mirrorTimeTimer->stop();
    // The pause itself follows 300 ms later from the event loop, which has then been able to
    // handle the page change and the minimising. With the window as context, the call is dropped
    // if the window is destroyed first.
    QTimer::singleShot(300, this, [this] { pauseMirrorLater(); });
}

void CorvaneMainWindow::onMirrorResume()
{
    m_mirrorTimeTimer->start(1000);
    m_ui->btn_mirror_share->setChecked(true);
    showMirroringPage("icon_mirror_playing.png");
    // The stream object can be absent, in which case only the display changes.
    if (m_rtsp)
        m_rtsp->resumeMirror();
}

void CorvaneMainWindow::onMirrorStop()
{
    m_ui->stackedWidget_connected_body->setCurrentWidget(m_ui->page_device_connected_connected);
    stopMirror();
    // Undoes the showMinimized of onMirrorSuccess or onMirrorPause; the two calls after it bring
    // the window above the others.
    showNormal();
    bringWindowToFront(winId(), false);
    raiseWindowBriefly();
}

void CorvaneMainWindow::onCastModeChanged()
{
    // Only a ban affects mirroring that is already running. Any other mode simply stays in
    // m_castMode and is applied by the next onMirrorStart.
    if (m_castMode == CAST_MODE_DISABLED && isMirroring()) {
        emit signalNotifyStatus(STATUS_MIRROR_STOP);
        showNormal();
        QLOG_DEBUG() << "Server has disabled mirror feature!";
    }
}

void CorvaneMainWindow::onMirrorReconnect()
{
    // Blocks the GUI thread on purpose: two reconnections stay at least a second apart.
    while (tickCountMs() - m_lastReconnectTick < kReconnectSpacingMs)
        QThread::msleep(kReconnectSleepStepMs);
    // Restarts only if the receiver is still connected and its page is showing, and if nothing
    // else has started mirroring meanwhile.
    if (m_ui->stackedWidget_body->currentWidget() == m_ui->page_connect_connected && !isMirroring()) {
        showNormal();
        startMirror();
    }
    // Taken after startMirror has returned, and also when nothing was restarted, so the spacing
    // counts from the end of this attempt and not from its beginning.
    m_lastReconnectTick = tickCountMs();
}

// The receiver asked for this itself, so m_castMode is not consulted and no permission is
// requested. A running preview still has priority, with a log line instead of a notice.
void CorvaneMainWindow::onReceiverStartMirror()
{
    if (isMirroring())
        return;
    if (!isPreviewStarted())
        startMirror();
    else
        QLOG_DEBUG() << "Please stop TV Mirror first!";
}

// ---- The receiver's messages ----

void CorvaneMainWindow::dealCMD(short code)
{
    QLOG_DEBUG() << "dealCMD1:" << code;
    switch (code) {
    case CMD_CONNECTED:
        emit signalNotifyStatus(STATUS_CONNECTED);
        break;
    // Both codes take one path, because the stage of the connection decides what they mean, not
    // the code.
    case CMD_DISCONNECTED:
    case CMD_CONNECT_FAILED:
        dealDisconnectCommand();
        break;
    case CMD_INVITE_CANCELLED:
        emit signalNotifyStatus(STATUS_INVITE_CAST_CANCELLED);
        break;
    case CMD_HEARTBEAT_LOST:
        // During mirroring a lost heartbeat does not end the session; it is only counted in the
        // Messenger. Without mirroring the same loss is treated as a disconnection.
        if (isMirroring()) {
            if (m_messenger)
                m_messenger->addTimeOutCount();
        } else {
            dealDisconnectCommand();
        }
        break;
    default:
        break;
    }
}

// A receiver that drops the connection before accepting it failed the connection; after
// that it ended the session.
void CorvaneMainWindow::dealDisconnectCommand()
{
    emit signalNotifyStatus(m_currentStatus == STATUS_CONNECTING ? STATUS_CONNECT_FAILED : STATUS_DISCONNECTED);
}

// Each value is stored before its status is emitted, since the handlers take no argument and read
// the member.
void CorvaneMainWindow::dealCMD(short code, short value)
{
    QLOG_DEBUG() << "dealCMD3 code:" << code << " value::" << value;
    switch (code) {
    case CMD_CAST_MODE:
        m_castMode = value;
        emit signalNotifyStatus(STATUS_CAST_MODE_CHANGED);
        break;
    case CMD_MIRROR_MODE:
        m_mirrorMode = value;
        emit signalNotifyStatus(STATUS_MIRROR_MODE_CHANGED);
        break;
    case CMD_MULTI_SCREEN:
        m_multiScreen = value;
        emit signalNotifyStatus(STATUS_MULTI_SCREEN_CHANGED);
        break;
    case CMD_CAST_STATE:
        m_castState = value;
        emit signalNotifyStatus(STATUS_CAST_STATE_CHANGED);
        break;
    case CMD_REQUEST_REPLY:
        dealRequestReply(value);
        break;
    case CMD_ROTATION:
        // A repeated value is ignored. A new one is kept even without a running preview, and
        // passed on at once if there is one.
        if (value != m_rotation) {
            m_rotation = value;
            if (isPreviewStarted())
                m_activePreview->resetServerRotation(value);
        }
        break;
    case CMD_SUPPORT_MIRROR:
        // Zero and negative values both mean that mirroring is not supported.
        m_supportMirror = value > 0;
        emit signalNotifyStatus(STATUS_SUPPORT_MIRROR_CHANGED);
        break;
    case CMD_RADIO_MODE: {
        // The first report after connecting is stored silently.
        const bool firstReport = m_radioMode == -1;
        m_radioMode = value;
        // firstReport had to be read before the assignment above, which overwrites the -1. With
        // reports 0 and then 1, the first is only stored and the second emits the status.
        if (!firstReport)
            emit signalNotifyStatus(STATUS_RADIO_MODE_CHANGED);
        break;
    }
    default:
        break;
    }
}

// The receiver's answer to the request awaited; a value it does not know leaves the wait to
// the request timer. An answer that comes when no request is awaited (the presenter gave up,
// the wait ran out) would start mirroring, a preview or a share nobody wants any more: it
// is ignored, and the notice then showing stays.
void CorvaneMainWindow::dealRequestReply(short value)
{
    // Indexed by the receiver's answer: 0 is refused, 1 allowed, 2 timed out. The range check
    // below must stay ahead of the lookup, because the value comes from the network.
    static const int kReplyStatus[] = { STATUS_REQUEST_REFUSED, STATUS_REQUEST_ALLOWED, STATUS_REQUEST_TIMEOUT };
    if (value < 0 || value > 2)
        return;
    // endRequestWait clears the flag, so a duplicate of an answer already handled is dropped here
    // as well.
    if (!m_requestAwaited) {
        QLOG_DEBUG() << "CorvaneMainWindow::dealRequestReply answer" << value << "with no request awaited, ignored";
        return;
    }
    emit signalNotifyStatus(kReplyStatus[value]);
}

void CorvaneMainWindow::dealCMD(short code, QString value)
{
    QLOG_DEBUG() << "dealCMD2 code:" << code << " value::" << value;
    switch (code) {
    case CMD_INVITE_CAST:
        emit signalNotifyStatus(STATUS_INVITE_CAST);
        break;
    case CMD_DEVICE_NAME:
        // Receivers may repeat their name; only a real change updates the labels.
        if (value != m_serverName) {
            m_serverName = value;
            emit signalNotifyStatus(STATUS_SERVER_NAME_CHANGED);
        }
        break;
    default:
        break;
    }
}
