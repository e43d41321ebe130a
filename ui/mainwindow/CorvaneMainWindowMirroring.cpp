// Mirroring this PC's screen to the connected receiver: starting and stopping the session,
// the delayed pause, the session's reports with the reconnection after a lost stream, the
// mirroring time and the window raised when mirroring ends.
#include "CorvaneMainWindow.h"

#include "MirrorStateManager.h"
#include "QsLog.h"
#include "WindowKeptAbove.h"
#include "desktop_heartbeat.h"
#include "desktop_mdns.h"
#include "desktop_rtsp.h"
#include "ui_CorvaneMainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTime>

namespace {

constexpr int kMirrorTimeTickMs = 1000;
constexpr int kRaisedMs = 1000;
// How long the receiver has, after a lost stream, to say on the state channel that it
// ended the mirroring itself; without that word mirroring starts again.
constexpr qint64 kStopWordWaitMs = 1000;
constexpr int kReportFirstFrame = 0;
constexpr int kReportStreamLost = 259;

} // namespace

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
    m_mirrorTimeTimer->start(kMirrorTimeTickMs);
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
    // After a lost stream the receiver may still say on the state channel, within a second,
    // that it ended the mirroring itself: then the channel stays until that is decided.
    if (m_endedRunReports == 0)
        endStateChannel();
}

void CorvaneMainWindow::endStateChannel()
{
    delete m_stateManager;
    m_stateManager = nullptr;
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
    keepAboveBriefly(this, kRaisedMs);
}

void CorvaneMainWindow::slotNotifyMirroringStatus(int status)
{
    QLOG_DEBUG() << "Notify Mirroring status:" << status;
    if (status == kReportFirstFrame) {
        QLOG_ERROR() << "the mirror success";
        emit signalNotifyStatus(STATUS_MIRROR_SUCCESS);
        return;
    }
    ++m_endedRunReports;
    emit signalNotifyStatus(STATUS_MIRROR_ERROR);
    decideReconnection(status);
    --m_endedRunReports;
    // A reconnection started meanwhile has a state channel of its own.
    if (m_endedRunReports == 0 && !isMirroring())
        endStateChannel();
}

void CorvaneMainWindow::decideReconnection(int status)
{
    if (m_ui->stackedWidget_body->currentWidget() != m_ui->page_connect_connected || status != kReportStreamLost)
        return;
    QLOG_DEBUG() << "STATUS_ERROR_STREAM_H264";
    // Other codes are handled meanwhile, the state channel's "STOP_MIRROR" among them.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStopWordWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!receiverMayReconnect()) {
            QLOG_ERROR() << " is disconnected by user cutoff";
            return;
        }
    }
    if (receiverMayReconnect()) {
        QLOG_ERROR() << "isReconnect is true,reset connect count";
        emit signalNotifyStatus(STATUS_MIRROR_RECONNECT);
    }
}

bool CorvaneMainWindow::receiverMayReconnect() const
{
    return m_stateManager && m_stateManager->reconnectFlag() != 0;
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
