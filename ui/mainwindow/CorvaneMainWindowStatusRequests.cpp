// The status codes of permission requests, invitations, full screen and file sharing:
// what is asked of the receiver, how long the window waits, and what each answer does.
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

namespace {

// The usual wait for an answer; it applies to mirroring, preview, full screen and file sharing.
constexpr int kRequestWaitMs = 9000;
// Used when a mirror request is repeated in preview-queue mode, where the wait is longer.
constexpr int kPreviewQueueWaitMs = 14000;
constexpr int kInviteWaitMs = 10000;

} // namespace

// Sends the request of the kind, starts the wait and shows the waiting notice (the
// preview-queue notice instead when asked).
void CorvaneMainWindow::sendRequest(int kind, int waitMs, bool showWaitingNotice, bool previewQueueNotice)
{
    // The answer does not say which request it belongs to, so the kind is remembered here. It
    // outlives the wait, because onRequestAgain repeats the request from it.
    m_pendingRequestKind = kind;
    // Set before the message is sent; dealRequestReply would discard an answer that found it
    // false.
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
    // With 0 no timer is started, and the request stays awaited until an answer or a cancel.
    if (waitMs > 0)
        m_requestTimer->start(waitMs);
    if (showWaitingNotice) {
        if (previewQueueNotice)
            showToastCentred(m_previewRequestToast);
        else
            showToastCentred(m_requestToast);
    }
}

// Every answer, the time-out and the cancel end the wait the same way.
void CorvaneMainWindow::endRequestWait()
{
    // Both notices are hidden because it is not recorded which one was shown. m_pendingRequestKind
    // is left alone, as the callers still need it.
    m_requestAwaited = false;
    m_requestTimer->stop();
    m_requestToast->hideToast();
    m_previewRequestToast->hideToast();
}

void CorvaneMainWindow::onRequestRefused()
{
    endRequestWait();
    // A refused full-screen request shows no notice and is only logged.
    if (m_pendingRequestKind == REQUEST_MIRROR || m_pendingRequestKind == REQUEST_SHARE_ITEMS)
        showToastCentred(m_requestRefusedToast);
    else if (m_pendingRequestKind == REQUEST_MIRROR_CONTROL)
        showToastCentred(m_controlRefusedToast);
    QLOG_DEBUG() << "Request is refused!";
}

void CorvaneMainWindow::onRequestAllowed()
{
    // Must come first: doPlayFile opens a file dialog, and a timer still running could report a
    // time-out while the presenter is choosing.
    endRequestWait();
    switch (m_pendingRequestKind) {
    case REQUEST_MIRROR:
        startMirror();
        break;
    // The answer starts the receiver's preview on this computer, so it uses the preview chosen
    // when the connection was made.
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

void CorvaneMainWindow::onRequestCancel()
{
    // Cleared first, so that an answer crossing with the cancel message is ignored.
    m_requestAwaited = false;
    m_requestTimer->stop();
    if (m_messenger)
        m_messenger->senCancelRequestMsg();
    onRequestAgainCancel();
}

void CorvaneMainWindow::onRequestAgainCancel()
{
    // A share request leaves its tab selected while it waits; giving up moves the selection back
    // to the page being shown.
    if (m_pendingRequestKind == REQUEST_SHARE_ITEMS)
        resetShareTab();
}

void CorvaneMainWindow::onRequestAgain()
{
    switch (m_pendingRequestKind) {
    case REQUEST_MIRROR:
        // The mode is read afresh, as it may have changed since the first request: 9000 ms with
        // the waiting notice, 14000 ms with the queue notice, or, in any other mode, a request
        // with neither timer nor notice.
        if (m_castMode == CAST_AUTH_MODE_REQUEST)
            sendRequest(REQUEST_MIRROR, kRequestWaitMs, true, false);
        else if (m_castMode == CAST_MODE_PREVIEW_QUEUE)
            sendRequest(REQUEST_MIRROR, kPreviewQueueWaitMs, true, true);
        else
            sendRequest(REQUEST_MIRROR, 0, false, false);
        break;
    case REQUEST_SHARE_ITEMS:
    case REQUEST_MIRROR_CONTROL:
        sendRequest(m_pendingRequestKind, kRequestWaitMs, true, false);
        break;
    default:
        break;
    }
    QLOG_DEBUG() << "Waiting for permission..." << m_pendingRequestKind;
}

void CorvaneMainWindow::onFullScreenRequest()
{
    // Preview-queue mode is not listed, so a full-screen request does nothing in it.
    switch (m_castMode) {
    case CAST_MODE_DISABLED:
        QLOG_DEBUG() << "Server has disabled full screen feature!";
        break;
    case CAST_MODE_ALLOWED:
        sendRequest(REQUEST_FULL_SCREEN, 0, false, false);
        break;
    case CAST_AUTH_MODE_REQUEST:
        sendRequest(REQUEST_FULL_SCREEN, kRequestWaitMs, true, false);
        QLOG_DEBUG() << "Waiting for full screen permission...";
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
    // An older receiver is not asked; the file dialog opens directly.
    if (!m_isQuesselPro) {
        doPlayFile();
        return;
    }
    switch (m_castMode) {
    case CAST_MODE_DISABLED:
        QLOG_DEBUG() << "Server has disabled play file feature!";
        showFileDisabledNotice();
        // doPlayFile restores the tab on all its paths, so only this refusal has to do it here.
        resetShareTab();
        break;
    case CAST_MODE_ALLOWED:
        doPlayFile();
        break;
    case CAST_AUTH_MODE_REQUEST:
    case CAST_MODE_PREVIEW_QUEUE:
        QLOG_DEBUG() << "CorvaneMainWindow::slotNotifyStatus CAST_AUTH_MODE_REQUEST currentThreadId"
                     << QThread::currentThreadId();
        // Both asking modes use the ordinary 9000 ms wait and notice; the preview queue has no
        // special treatment for files.
        sendRequest(REQUEST_SHARE_ITEMS, kRequestWaitMs, true, false);
        QLOG_DEBUG() << "Waiting for play file permission...";
        break;
    default:
        break;
    }
}

// ---- Invitations ----

void CorvaneMainWindow::onInviteCast()
{
    if (isMirroring()) {
        QLOG_DEBUG() << "STATUS_INVITE_CAST is Mirroring return!";
        return;
    }
    // Accepts by itself unless the setting says 0: a missing setting reads as "1", while text that
    // is not a number converts to 0 and therefore shows the notice.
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
    // The receiver is told because the window let the invitation lapse; in onInviteCastCancelled
    // it withdrew the invitation itself and gets no message.
    if (m_messenger)
        m_messenger->sendInviteCastTimeoutMsg();
}

void CorvaneMainWindow::onInviteCastCancelled()
{
    m_inviteTimer->stop();
    m_inviteToast->hideToast();
}

void CorvaneMainWindow::onInviteCastAccept()
{
    // With automatic acceptance the timer was never started; stopping it is then without effect.
    m_inviteTimer->stop();
    // An accepted invitation ends the preview, whereas onMirrorStart refuses to mirror while one
    // is running. Preview and radio view must be stopped before startMirror.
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
