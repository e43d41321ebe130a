// The mirroring runs of ApiController: the session, its state channel and keep-alive for one
// receiver, the status the session reports, and the restarts after stream errors.
#include "ApiController.h"

#include "MirrorStateManager.h"
#include "QsLog.h"
#include "desktop_heartbeat.h"
#include "desktop_rtsp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// The whole desktop is what the API casts.
constexpr corvane::platform::NativeWindow kDesktopWindow = 0;
constexpr int kStopWordWaitMs = 1000;
constexpr int kMaxRestarts = 3;

} // namespace

void ApiController::startMirror(const QString &address)
{
    // The target is forgotten when the client disconnects; a late start must not go nowhere.
    if (address.isEmpty()) {
        QLOG_WARN() << "ApiController::startMirror no receiver address, nothing started";
        return;
    }
    delete m_stateChannel;
    m_stateChannel = nullptr;
    if (m_session)
        stopMirror();
    if (m_keepAlive) {
        m_keepAlive->stop();
        delete m_keepAlive;
        m_keepAlive = nullptr;
    }
    const QByteArray host = address.toLatin1();
    m_stateChannel = new MirrorStateManager(address);
    m_session = new desktop_rtsp(host.constData(), kDesktopWindow, false);
    m_session->setFlag(false);
    // Connected before the start, so that not even an early report is missed.
    connect(m_session, &desktop_rtsp::notifyStatus, this, &ApiController::mirroringStatus);
    m_session->startRTSP();
    m_keepAlive = new desktop_heartbeat(host.constData());
    connect(m_keepAlive, &desktop_heartbeat::signalCmdFromAirplay, this, &ApiController::updateLayoutStatus);
    m_keepAlive->start();
    m_keepAlive->setStatus(true);
}

void ApiController::stopMirror()
{
    QLOG_DEBUG() << "ApiController::stopMirror";
    ++m_stopCount;
    if (m_session) {
        m_session->stopRTSP();
        delete m_session;
        m_session = nullptr;
    }
    if (m_keepAlive)
        m_keepAlive->setStatus(false);
}

void ApiController::endMirroringRun()
{
    stopMirror();
    // Without these the receiver could start a cast again to a client that has gone.
    if (m_keepAlive) {
        m_keepAlive->stop();
        delete m_keepAlive;
        m_keepAlive = nullptr;
    }
    delete m_stateChannel;
    m_stateChannel = nullptr;
    m_mirrorTarget.clear();
}

void ApiController::mirroringStatus(int status)
{
    QLOG_DEBUG() << "ApiController::mirroringStatus" << " status:" << status;
    if (status == desktop_rtsp::kStatusFirstFrame) {
        m_reconnectCount = 0;
        QLOG_ERROR() << "the mirror success";
        if (!m_replied) {
            dealShareScreenResult(1);
            m_replied = true;
        }
        return;
    }
    stopMirror();
    if (status == desktop_rtsp::kStatusConnectionLost) {
        handleStreamError();
        return;
    }
    if (m_reconnectCount >= 1 && m_reconnectCount <= 2) {
        QLOG_ERROR() << "reconnect +++++++++++";
        ++m_reconnectCount;
        startMirror(m_mirrorTarget);
        return;
    }
    QLOG_ERROR() << "startMirror error!";
    if (m_replied) {
        dealShareScreenResult(2);
    } else {
        dealShareScreenResult(0);
        m_replied = true;
    }
}

void ApiController::handleStreamError()
{
    QLOG_DEBUG() << "STATUS_ERROR_STREAM_H264";
    // The receiver's user may have ended the mirroring: its stop word arrives on the state
    // channel shortly after the stream breaks. Other reports of this thread go on meanwhile.
    const auto stoppedByReceiver = [this] { return m_stateChannel && m_stateChannel->reconnectFlag() == 0; };
    const quint64 stops = m_stopCount;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStopWordWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (stoppedByReceiver()) {
            QLOG_ERROR() << " is disconnected by user cutoff";
            dealShareScreenResult(3);
            return;
        }
        QThread::msleep(10);
    }
    if (stoppedByReceiver() || m_session)
        return; // stopped, or a new run began during the wait
    if (stoppedSince(stops))
        return;
    QLOG_ERROR() << "isReconnect is true,reset connect count";
    if (m_reconnectCount >= kMaxRestarts) {
        dealShareScreenResult(2);
        ++m_reconnectCount;
        return;
    }
    startMirror(m_mirrorTarget);
    ++m_reconnectCount;
}

bool ApiController::stoppedSince(quint64 stops) const
{
    if (m_stopCount == stops)
        return false;
    QLOG_DEBUG() << "ApiController: mirroring was stopped meanwhile, no restart";
    return true;
}

void ApiController::updateLayoutStatus(int code)
{
    QLOG_DEBUG() << "ApiController::updateLayoutStatus" << " state:" << code;
    if (code == 34) {
        startMirror(m_mirrorTarget);
    } else if (code == 35) {
        stopMirror();
        dealShareScreenResult(3);
    }
}
