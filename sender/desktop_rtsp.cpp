/*
 * Runs one mirroring session with a receiver over a control socket and owns the video, audio,
 * cursor and input helpers that go with it. startRTSP moves the object to a thread of its own,
 * where doWork connects and runSession negotiates, then polls until a stop request, a video error
 * or a lost connection. Replies to the setup requests decide the picture size and which helpers
 * exist, so each setup precedes what depends on it. m_pipelineMutex guards building, pausing and
 * destroying the helpers, while m_startStopMutex keeps starts and stops apart.
 */
#include "desktop_rtsp.h"

#include "AacEncoderContext.h"
#include "HardInfoManager.h"
#include "HttpRequest.h"
#include "KeepAwake.h"
#include "QsLog.h"
#include "RtspBodies.h"
#include "RtspRequests.h"
#include "SessionEnvironment.h"
#include "Settings.h"
#include "TickCount.h"
#include "desktop_audio.h"
#include "desktop_mouse.h"
#include "desktop_namager.h"
#include "pointercontrl.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

desktop_rtsp::desktop_rtsp(const char *host, corvane::platform::NativeWindow captureWindow, bool noCursorChannel)
    : m_host(host ? QString::fromLatin1(host) : QString())
    , m_captureWindow(captureWindow)
    , m_noCursorChannel(noCursorChannel)
{
}

desktop_rtsp::~desktop_rtsp()
{
    stopRTSP();
}

// Returns only once doWork has set m_running, so a stopRTSP that follows finds the run to end.
void desktop_rtsp::startRTSP()
{
    QMutexLocker lock(&m_startStopMutex);
    QLOG_DEBUG() << "startRTSP start";
    m_workerThread = std::make_unique<QThread>();
    moveToThread(m_workerThread.get());
    connect(m_workerThread.get(), SIGNAL(started()), this, SLOT(doWork()));
    m_stopRequest = 0;
    m_workerThread->start(QThread::InheritPriority);
    while (!m_running)
        QThread::msleep(20);
    QLOG_DEBUG() << "startRTSP over--";
}

// Must not be called from the worker thread, which would then wait for itself. Without a run under
// way it only joins whatever thread is left.
void desktop_rtsp::stopRTSP()
{
    QMutexLocker lock(&m_startStopMutex);
    if (m_running) {
        m_stopRequest = 1;
        while (m_running)
            QThread::msleep(20);
    }
    // The worker thread ends with the run, before this object can be destroyed.
    if (m_workerThread) {
        m_workerThread->quit();
        m_workerThread->wait();
        m_workerThread.reset();
    }
}

// Without a video sender and side channels this does nothing. It blocks while startSession holds
// the mutex, including the waits for both setup replies.
void desktop_rtsp::pauseMirror()
{
    QMutexLocker lock(&m_pipelineMutex);
    if (m_videoSender)
        m_videoSender->pause();
    pauseSideChannels(true);
}

void desktop_rtsp::resumeMirror()
{
    QMutexLocker lock(&m_pipelineMutex);
    if (m_videoSender)
        m_videoSender->resume();
    pauseSideChannels(false);
}

bool desktop_rtsp::isMirrorPaused()
{
    QMutexLocker lock(&m_pipelineMutex);
    return m_videoSender && m_videoSender->isPaused();
}

void desktop_rtsp::finished(int status)
{
    emit notifyStatus(status);
}

void desktop_rtsp::doWork()
{
    m_running = 1;
    m_aspectRatio = readAspectRatio();
    m_keepAwake = corvane::platform::keepDisplayAwake();
    QTcpSocket socket;
    m_controlSocket = &socket;
    socket.connectToHost(QHostAddress(m_host), kControlPort, QIODevice::ReadWrite);
    if (!socket.waitForConnected(3000)) {
        // Keeps m_running set for longer than the 20 ms poll in startRTSP. After an immediately
        // refused connection the flag could otherwise rise and fall between two polls, and
        // startRTSP would wait forever.
        QThread::msleep(40);
        emit notifyStatus(kStatusNoControlConnection);
    } else {
        runSession();
    }
    m_keepAwake.reset();
    m_controlSocket = nullptr;
    m_stopRequest = 0;
    // Cleared last because stopRTSP waits on it: by then the pointer to the local socket is gone
    // and the display is released.
    m_running = 0;
}

// Uses m_videoSender without the mutex, so the sender must not be replaced or destroyed from
// another thread while the loop runs.
void desktop_rtsp::runSession()
{
    startSession();
    m_keepAliveFailures = 0;
    quint32 lastKeepAliveMs = 0;
    quint32 lastStatisticsMs = 0;
    bool firstFrameReported = false;
    while (m_running && !m_stopRequest) {
        if (const int status = m_videoSender->status(); status != 0) {
            emit notifyStatus(status);
            break;
        }
        if (!firstFrameReported && m_videoSender->firstFrameSent()) {
            emit notifyStatus(kStatusFirstFrame);
            firstFrameReported = true;
        }
        QThread::msleep(20);
        // The setting is polled on each pass, so a change made during the run reaches the receiver
        // without a new session.
        if (readAspectRatio() != m_aspectRatio) {
            m_aspectRatio = readAspectRatio();
            sendRequestSetParameter();
        }
        if (tickCountMs() - lastKeepAliveMs >= 1000) {
            // Counts failures in a row; one answered request sets it back to 0. The time is taken
            // after the exchange: a request sent at 5000 ms and given up at 6000 is followed by
            // the next at 7000 at the earliest.
            m_keepAliveFailures = sendRequestOptions() < 0 ? m_keepAliveFailures + 1 : 0;
            lastKeepAliveMs = tickCountMs();
        }
        if (m_controlSocket->state() != QAbstractSocket::ConnectedState) {
            // Four is the threshold tested after the loop, so no teardown is written to a lost
            // connection.
            m_keepAliveFailures = 4;
            emit notifyStatus(kStatusConnectionLost);
            QLOG_INFO() << "Rtsp socket exit with socket state: " << int(m_controlSocket->state());
            break;
        }
        if (tickCountMs() - lastStatisticsMs > 1000) {
            lastStatisticsMs = tickCountMs();
            emit notifyFPS(m_videoSender->statisticsText());
        }
    }
    const int videoStatus = m_videoSender->status();
    if (m_keepAliveFailures >= 4 || videoStatus > 0) {
        QLOG_INFO() << "Rtsp exit and begin reconnecting " << "reconnecting " << "false" << " heartBeatTimeout "
                    << m_keepAliveFailures << "statusErrorCode " << videoStatus;
    } else {
        QLOG_INFO() << "Rtsp send Teardown server ui...";
        sendRequestTeardown();
    }
    stopMirror();
}

// The order matters: the video reply brings the size that the sender needs before it starts, and
// the audio reply brings the ports that startSideChannels tests.
void desktop_rtsp::startSession()
{
    QMutexLocker lock(&m_pipelineMutex);
    sendRequestSetupVideo();
    m_videoSender = std::make_unique<desktop_namager>(m_host);
    m_videoSender->setCaptureWindow(m_captureWindow);
    // Bit 0 of the feature value enables the negotiated size: 3 applies it, 2 does not unless the
    // extended screen is on. Otherwise the sender keeps its own defaults.
    if ((m_feature & 1) != 0 || isExtendScreenEnabled() != 0)
        m_videoSender->setTargetSize(m_negotiatedWidth, m_negotiatedHeight, m_negotiatedFrameRate);
    m_videoSender->startMirror();
    connect(m_videoSender.get(), SIGNAL(notifyStatus(int)), this, SLOT(finished(int)));
    sendRequestSetupAudio();
    startSideChannels();
}

// Needs an existing video sender. The pointer is either sent on the cursor channel or drawn into
// the picture, never both.
void desktop_rtsp::startSideChannels()
{
    if (m_dataPort > 0) {
        m_audioSender = std::make_unique<desktop_audio>(m_host, m_dataPort);
        m_audioSender->startRecorder();
    }
    if (m_noCursorChannel)
        m_mousePort = 0;
    // The port works only as a switch here: desktop_mouse is given just the host and has its own
    // port constant.
    if (m_mousePort > 0 && isExtendScreenEnabled() == 0) {
        m_cursorSender = std::make_unique<desktop_mouse>(m_host);
        m_cursorSender->startSendMouse();
        m_videoSender->setDrawCursor(false); // the receiver draws the pointer itself
    } else {
        m_videoSender->setDrawCursor(true);
    }
    m_reverseInput = std::make_unique<pointercontrl>(m_host);
    m_reverseInput->setCursorSender(m_cursorSender.get());
}

void desktop_rtsp::stopSideChannels()
{
    if (m_audioSender)
        m_audioSender->stopRecorder();
    m_audioSender.reset();
    // The input helper was handed a bare pointer to the cursor sender, so it is detached and
    // destroyed before that sender goes.
    if (m_reverseInput)
        m_reverseInput->setCursorSender(nullptr);
    m_reverseInput.reset();
    if (m_cursorSender)
        m_cursorSender->stopSendMouse();
    m_cursorSender.reset();
}

void desktop_rtsp::pauseSideChannels(bool paused)
{
    if (m_audioSender)
        m_audioSender->setPaused(paused);
    if (m_cursorSender)
        m_cursorSender->pauseSendMouse(paused);
    if (m_reverseInput)
        m_reverseInput->setPaused(paused);
}

void desktop_rtsp::stopMirror()
{
    QMutexLocker lock(&m_pipelineMutex);
    QLOG_DEBUG() << "desktop_rtsp stopMirror";
    if (m_videoSender)
        m_videoSender->stopMirror();
    m_videoSender.reset();
    stopSideChannels();
}

// Returns the result of the body write alone, negative on failure; a failed head does not show in
// it.
int desktop_rtsp::writeRequest(const QByteArray &head, const QByteArray &body)
{
    QTextStream stream(m_controlSocket);
    stream << QString::fromLatin1(head);
    // The stream has its own buffer. Unflushed, the head would reach the socket after the body.
    stream.flush();
    const qint64 written = m_controlSocket->write(body);
    m_controlSocket->flush();
    return int(written);
}

// Returns the body size, or 0 with an empty body after a timeout, an aborted parse or an oversized
// body. An empty but complete reply looks the same.
int desktop_rtsp::readReply(QByteArray *body)
{
    body->clear();
    QElapsedTimer waited;
    waited.start();
    HttpRequest reply;
    // Replies may arrive in pieces: keep reading them for up to 2000 ms.
    while (reply.getStatus() != HttpRequest::complete && reply.getStatus() != HttpRequest::abort) {
        if (m_controlSocket->bytesAvailable() > 0) {
            reply.readFromSocket(m_controlSocket);
            continue;
        }
        // The limit covers the whole reply, not each piece: if the first piece took 1500 ms, 500
        // remain for the rest.
        const qint64 left = 2000 - waited.elapsed();
        if (left <= 0 || !m_controlSocket->waitForReadyRead(int(left)))
            break;
    }
    if (reply.getStatus() != HttpRequest::complete)
        return 0;
    const QByteArray bytes = reply.getBody();
    if (bytes.size() > kReplyBufferBytes) {
        QLOG_WARN() << "desktop_rtsp::readReply: reply body of" << bytes.size() << "bytes refused";
        return 0;
    }
    *body = bytes;
    return body->size();
}

// Used for both setup and teardown. A configured client name takes precedence over the host name.
QByteArray desktop_rtsp::buildVideoSetupBody() const
{
    const HardInfoManager identity;
    QString name = readClientName();
    if (name.isEmpty())
        name = identity.getHostName();
    RtspBodies::VideoSetupFields fields;
    fields.window8Up = isWindows8OrLater();
    fields.extendScreen = isExtendScreenEnabled() != 0;
    fields.machineName = name.toUtf8();
    fields.machineIp = identity.getLocalIP().toLatin1();
    fields.machineMac = identity.getMacAddress().toLatin1();
    return RtspBodies::buildVideoSetupBody(fields);
}

// A reply that cannot be parsed leaves the previous size, frame rate and feature in place. The
// return value tells only about the write.
int desktop_rtsp::sendRequestSetupVideo()
{
    const QByteArray body = buildVideoSetupBody();
    const int result
        = writeRequest(RtspRequests::videoSetupHead(m_host, m_cseq++, readAspectRatio(), body.size()), body);
    QByteArray reply;
    readReply(&reply);
    if (const auto negotiated = RtspBodies::parseVideoSetupReply(reply)) {
        m_negotiatedWidth = negotiated->width;
        m_negotiatedHeight = negotiated->height;
        m_negotiatedFrameRate = negotiated->frameRate;
        m_feature = negotiated->feature;
    }
    return result;
}

int desktop_rtsp::sendRequestSetupAudio()
{
    const QByteArray body = RtspBodies::buildAudioSetupBody(AacEncoderContext::availableAudioFormat());
    const int result = writeRequest(RtspRequests::audioSetupHead(m_host, m_cseq++, body.size()), body);
    QByteArray reply;
    readReply(&reply);
    const RtspBodies::AudioPorts ports = RtspBodies::parseAudioSetupReply(reply);
    m_dataPort = ports.dataPort;
    m_controlDataPort = ports.controlPort;
    // Unlike the other two ports, the mouse port keeps its earlier value when the reply names
    // none.
    if (ports.mousePort) {
        m_mousePort = *ports.mousePort;
        QLOG_INFO() << "Mouse port: " << m_mousePort;
    }
    return result;
}

// Whatever bytes arrive count as a sign of life, even if they do not parse; -1 means a failed
// write or silence.
int desktop_rtsp::sendRequestOptions()
{
    const QByteArray head = RtspRequests::optionsHead(m_host, m_cseq++, isSlideShowForeground());
    const qint64 written = m_controlSocket->write(head);
    m_controlSocket->flush();
    if (written < 0) {
        QLOG_INFO() << "RTSP Send Heart beat failed " << m_controlSocket->errorString();
        return int(written);
    }
    QByteArray reply;
    // The second test accepts bytes that were already buffered, for which waitForReadyRead does
    // not report new data.
    if (m_controlSocket->waitForReadyRead(1000) || m_controlSocket->bytesAvailable() > 0)
        reply = m_controlSocket->readAll();
    if (const auto negotiated = RtspBodies::parseOptionsReply(reply)) {
        // setTargetSize ignores a call whose frame rate is not positive, which would lose the size
        // too: 1280 x 720 at 0 is passed on as 1280 x 720 at 20. Unchanged values cause no
        // rebuild, so repeating them with each keep-alive costs nothing.
        const int frameRate = negotiated->frameRate < 1 ? 20 : negotiated->frameRate;
        if ((negotiated->feature & 1) != 0 && m_videoSender)
            m_videoSender->setTargetSize(negotiated->width, negotiated->height, frameRate);
    }
    QLOG_INFO() << "(" << m_cseq << ")" << "HeartBeat: " << m_keepAliveFailures;
    return reply.isEmpty() ? -1 : 0;
}

int desktop_rtsp::sendRequestSetParameter()
{
    const qint64 written = m_controlSocket->write(RtspRequests::setParameterHead(m_host, m_cseq++, m_aspectRatio));
    m_controlSocket->flush();
    if (written < 0) {
        QLOG_INFO() << "RTSP SetParameter failed " << m_controlSocket->errorString();
    } else if (m_controlSocket->waitForReadyRead(1000) || m_controlSocket->bytesAvailable() > 0) {
        // Read and dropped, so that the next keep-alive does not take this reply for its own.
        m_controlSocket->readAll();
    }
    return int(written);
}

// Does not wait for a reply, so ending the session is not held up by a silent receiver.
int desktop_rtsp::sendRequestTeardown()
{
    const QByteArray body = buildVideoSetupBody();
    writeRequest(RtspRequests::teardownHead(m_host, m_cseq++, body.size()), body);
    return 0;
}
