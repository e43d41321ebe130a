// Asking the receiver's permission and answering its invitations: which message each
// request kind sends, how long the window waits and under which notice, what each answer
// does, cancelling and asking again, and the invitations, accepted at once unless the
// presenter wants to be asked.
#include "CorvaneMainWindow.h"

#include "Messenger.h"
#include "MirrorControlRefusedToastDialog.h"
#include "MirrorInviteToastDialog.h"
#include "MirrorPreviewRequestToastDialog.h"
#include "MirrorRequestRefusedToastDialog.h"
#include "MirrorRequestTimeoutToastDialog.h"
#include "MirrorRequestToastDialog.h"
#include "QsLog.h"
#include "Settings.h"
#include "desktop_preview_control.h"

#include <QThread>

// ---- The notices' and timers' answers ----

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

// ---- Requests ----

// Remembers what is asked, sends the request, starts the wait (none when waitMs is 0) and
// shows the waiting notice (none when null), logging waitingLog before it.
void CorvaneMainWindow::sendRequest(int kind, int waitMs, ToastDialog *waitingNotice, const char *waitingLog)
{
    m_pendingRequestKind = kind;
    m_requestAwaited = true;
    if (m_messenger) {
        switch (kind) {
        case REQUEST_MIRROR: m_messenger->sendRequestCast(); break;
        case REQUEST_MIRROR_CONTROL: m_messenger->sendRequestTVMirrorMsg(); break;
        case REQUEST_FULL_SCREEN: m_messenger->sendRequestFullScreenMsg(); break;
        case REQUEST_SHARE_ITEMS: m_messenger->sendRequestPlayFile(); break;
        default: break;
        }
    }
    if (waitMs > 0)
        m_requestTimer->start(waitMs);
    if (waitingLog) {
        QLOG_DEBUG() << waitingLog;
    }
    if (waitingNotice)
        showToastCentred(waitingNotice);
}

// A mirror request waits as the cast mode says: the moderator's answer 9000 ms under the
// request notice, an answer from the receiver's preview queue 14000 ms under its own
// notice; with any other mode the request goes out without a wait.
void CorvaneMainWindow::sendMirrorRequest(const char *moderatorLog, const char *previewQueueLog)
{
    if (m_castMode == CAST_AUTH_MODE_REQUEST)
        sendRequest(REQUEST_MIRROR, kRequestWaitMs, m_requestToast, moderatorLog);
    else if (m_castMode == CAST_MODE_PREVIEW_QUEUE)
        sendRequest(REQUEST_MIRROR, kPreviewQueueWaitMs, m_previewRequestToast, previewQueueLog);
    else
        sendRequest(REQUEST_MIRROR, 0, nullptr, nullptr);
}

// Every answer and the time-out end the wait the same way.
void CorvaneMainWindow::endRequestWait()
{
    m_requestAwaited = false;
    m_requestTimer->stop();
    m_requestToast->hideToast();
    m_previewRequestToast->hideToast();
}

void CorvaneMainWindow::onRequestRefused()
{
    endRequestWait();
    if (m_pendingRequestKind == REQUEST_MIRROR || m_pendingRequestKind == REQUEST_SHARE_ITEMS)
        showToastCentred(m_requestRefusedToast);
    else if (m_pendingRequestKind == REQUEST_MIRROR_CONTROL)
        showToastCentred(m_controlRefusedToast);
    QLOG_DEBUG() << "Request is refused!";
}

void CorvaneMainWindow::onRequestAllowed()
{
    endRequestWait();
    switch (m_pendingRequestKind) {
    case REQUEST_MIRROR:
        startMirror();
        break;
    case REQUEST_MIRROR_CONTROL:
        if (m_activePreview)
            m_activePreview->startPreview(m_serverIp, m_lastLocalIp);
        break;
    case REQUEST_SHARE_ITEMS:
        doPlayFile();
        break;
    default:
        break;
    }
}

void CorvaneMainWindow::onRequestTimeout()
{
    endRequestWait();
    showToastCentred(m_requestTimeoutToast);
    QLOG_DEBUG() << "Request timeout!";
}

// The waiting notice hides itself once it has said so.
void CorvaneMainWindow::onRequestCancel()
{
    m_requestAwaited = false;
    m_requestTimer->stop();
    if (m_messenger)
        m_messenger->senCancelRequestMsg();
    onRequestAgainCancel();
}

void CorvaneMainWindow::onRequestAgainCancel()
{
    if (m_pendingRequestKind == REQUEST_SHARE_ITEMS)
        resetShareTab();
}

void CorvaneMainWindow::onRequestAgain()
{
    switch (m_pendingRequestKind) {
    case REQUEST_MIRROR:
        sendMirrorRequest(nullptr, nullptr);
        break;
    case REQUEST_SHARE_ITEMS:
    case REQUEST_MIRROR_CONTROL:
        sendRequest(m_pendingRequestKind, kRequestWaitMs, m_requestToast, nullptr);
        break;
    default:
        break;
    }
    QLOG_DEBUG() << "Waiting for permission..." << m_pendingRequestKind;
}

void CorvaneMainWindow::onFullScreenRequest()
{
    switch (m_castMode) {
    case CAST_MODE_DISABLED:
        QLOG_DEBUG() << "Server has disabled full screen feature!";
        break;
    case CAST_MODE_ALLOWED:
        sendRequest(REQUEST_FULL_SCREEN, 0, nullptr, nullptr);
        break;
    case CAST_AUTH_MODE_REQUEST:
        sendRequest(REQUEST_FULL_SCREEN, kRequestWaitMs, m_requestToast, "Waiting for full screen permission...");
        break;
    default:
        break;
    }
}

void CorvaneMainWindow::onFullScreenCancel()
{
    if (m_messenger)
        m_messenger->sendCancelFullScreenMsg();
}

void CorvaneMainWindow::onShareItems()
{
    if (!m_isQuesselPro) {
        doPlayFile();
        return;
    }
    switch (m_castMode) {
    case CAST_MODE_DISABLED:
        QLOG_DEBUG() << "Server has disabled play file feature!";
        showFileDisabledNotice();
        resetShareTab();
        break;
    case CAST_MODE_ALLOWED:
        doPlayFile();
        break;
    case CAST_AUTH_MODE_REQUEST:
    case CAST_MODE_PREVIEW_QUEUE:
        // The preview queue answers share requests as fast as the moderator does.
        QLOG_DEBUG() << "CorvaneMainWindow::slotNotifyStatus CAST_AUTH_MODE_REQUEST currentThreadId"
                     << QThread::currentThreadId();
        sendRequest(REQUEST_SHARE_ITEMS, kRequestWaitMs, m_requestToast, "Waiting for play file permission...");
        break;
    default:
        break;
    }
}

// A session that ends takes its requests and invitation along: no wait may run out, and
// no answer be offered, on the connect page afterwards.
void CorvaneMainWindow::endRequestsOfTheSession()
{
    endRequestWait();
    m_requestRefusedToast->hideToast();
    m_controlRefusedToast->hideToast();
    m_requestTimeoutToast->hideToast();
    m_inviteTimer->stop();
    m_inviteToast->hideToast();
}

// ---- Invitations ----

void CorvaneMainWindow::onInviteCast()
{
    if (isMirroring()) {
        QLOG_DEBUG() << "STATUS_INVITE_CAST is Mirroring return!";
        return;
    }
    // Read at every invitation: the presenter may change it while the program runs.
    if (readSetting(QStringLiteral("invate_cast_auto_accept"), QStringLiteral("1")).toInt() != 0) {
        emit signalNotifyStatus(STATUS_INVITE_CAST_ACCEPT);
        return;
    }
    m_inviteTimer->start(kInviteWaitMs);
    QLOG_DEBUG() << "invite cast";
    showToastCentred(m_inviteToast);
}

void CorvaneMainWindow::onInviteCastTimeout()
{
    m_inviteTimer->stop();
    m_inviteToast->hideToast();
    if (m_messenger)
        m_messenger->sendInviteCastTimeoutMsg();
}

void CorvaneMainWindow::onInviteCastCancelled()
{
    m_inviteTimer->stop();
    m_inviteToast->hideToast();
}

// The invitation notice hides itself on accept and refuse.
void CorvaneMainWindow::onInviteCastAccept()
{
    m_inviteTimer->stop();
    if (isPreviewStarted())
        m_activePreview->stopPreview();
    stopRadioview();
    startMirror();
    if (m_messenger)
        m_messenger->sendInviteCastAllowMsg();
}

void CorvaneMainWindow::onInviteCastDeny()
{
    m_inviteTimer->stop();
    if (m_messenger)
        m_messenger->sendInviteCastDenyMsg();
}
