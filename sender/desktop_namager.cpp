#include "desktop_namager.h"

#include "DisplayConfiguration.h"
#include "FFEncoder.h"
#include "IScreenGrabber.h"
#include "MirrorPacketHeader.h"
#include "QsLog.h"
#include "QuickSyncSeam.h"
#include "ScreenDuplicator.h"
#include "SecureDesktopPicture.h"
#include "Settings.h"
#include "TickCount.h"
#include "VirtualMonitor.h"
#include "desktop_dccapture.h"
#include "desktop_dxgicapture.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSettings>
#include <QTcpSocket>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace corvane::platform;

namespace {

// Set when a duplication grabber delivered nothing and had no size: for the rest of the
// process the plain grabber is used instead.
std::atomic<bool> s_duplicationRefused { false };

int readFrameRate()
{
    const int fps = QSettings(QStringLiteral("Plovex.ini"), QSettings::IniFormat)
                        .value(QStringLiteral("/Video/fps"))
                        .toInt();
    return fps > 0 ? fps : 25;
}

// Whether screen duplication works here; once it has, that stays known for the process.
bool isDxgiAvailable()
{
    static std::atomic<bool> available { false };
    if (!available)
        available = createScreenDuplicator() != nullptr;
    return available;
}

// The kernel sizes the send buffer for the link's round trip: a small fixed buffer holds only
// a few pieces in flight and starves the stream on any real round trip. Frames are kept from
// queueing by a bound on the bytes not yet sent instead: past it the socket takes no more,
// so the next piece (and with it the capture loop) waits until the link has caught up.
void limitUnsentBytes(qintptr descriptor)
{
    const int bytes = desktop_namager::kUnsentBytesLimit;
    if (setsockopt(int(descriptor), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &bytes, sizeof bytes) != 0) {
        QLOG_WARN() << "desktop_namager: unsent video bytes not bounded:" << std::strerror(errno);
    }
}

} // namespace

desktop_namager::desktop_namager(const QString &host)
    : m_encodeBuffer(new unsigned char[size_t(kEncodeBufferBytes)])
    , m_securePicture(std::make_unique<SecureDesktopPicture>())
    , m_host(host)
    , m_frameRate(readFrameRate())
    , m_primaryOrAbsent(isVirtualMonitorPrimaryOrAbsent())
{
    if (isExtendScreenEnabled() != 0) {
        createVirtualMonitor();
        extendDesktopToVirtualMonitor();
        m_resizePending = true;
    }
}

desktop_namager::~desktop_namager()
{
    stopMirror();
    if (isExtendScreenEnabled() != 0)
        destroyVirtualMonitor();
}

void desktop_namager::startMirror()
{
    QMutexLocker lock(&m_startStopMutex);
    m_workerThread = std::make_unique<QThread>();
    moveToThread(m_workerThread.get());
    connect(m_workerThread.get(), SIGNAL(started()), this, SLOT(doWork()));
    m_sendConfiguration = true;
    m_stopRequest = 0;
    m_workerThread->start(QThread::InheritPriority);
    while (!m_running)
        QThread::msleep(20);
}

void desktop_namager::stopMirror()
{
    QMutexLocker lock(&m_startStopMutex);
    if (m_running) {
        m_stopRequest = 1;
        // The grabber may be waiting for the virtual monitor's next picture, which need never
        // come: that wait is ended until the loop is out.
        while (m_running) {
            cancelVirtualMonitorWait();
            QThread::msleep(20);
        }
        // Only now has the loop left its grabber, which may be reading the virtual monitor.
        destroyVirtualMonitor();
    }
    if (m_workerThread) {
        m_workerThread->quit();
        m_workerThread->wait();
        m_workerThread.reset();
    }
}

void desktop_namager::setTargetSize(int width, int height, int fps)
{
    if (width <= 0 || height <= 0 || fps <= 0)
        return;
    if (width == m_targetWidth && height == m_targetHeight && fps == m_frameRate)
        return;
    m_targetWidth = width;
    m_targetHeight = height;
    m_frameRate = fps;
    m_reinitRequest = true;
}

void desktop_namager::doWork()
{
    m_running = 1;
    m_firstFrameSent = false;
    QTcpSocket socket;
    m_dataSocket = &socket;
    socket.connectToHost(QHostAddress(m_host), kDataPort, QIODevice::ReadWrite);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_statStartMs = tickCountMs();
    if (!socket.waitForConnected(3000)) {
        QLOG_INFO() << "desktop_namager::doWork: no data connection to" << m_host << kDataPort;
        m_status = kStatusNoDataConnection;
        QThread::msleep(40);
    } else {
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        limitUnsentBytes(socket.socketDescriptor());
        NewestPictureQueue queue;
        m_queue = &queue;
        std::thread capture([this] { captureStage(); });
        codingStage();
        queue.close(); // the capture stage ends too, also after a failed send
        capture.join();
        m_pictures = {};
        ScreenEncoderUninit();
        m_queue = nullptr;
    }
    m_dataSocket = nullptr;
    m_stopRequest = 0;
    m_running = 0;
}

// Capture stage: paces, follows the capture size and the screen layout, rebuilds grabber and
// encoder, grabs and makes each picture ready for the coder. The grabber lives on this thread.
void desktop_namager::captureStage()
{
    NewestPictureQueue &queue = *m_queue;
    ScreenEncoderInit();
    ScreenCaptureInit();
    makePictures();
    m_reinitRequest = false;
    m_firstPictureAfterBuild = true;
    // Measured finer than the millisecond interval: a rest cut down to whole milliseconds
    // would stretch every interval by up to one, and at 60 frames a second the captures
    // would then fall behind the pictures.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame;
    while (!m_stopRequest && !queue.isClosed()) {
        const auto interval = std::chrono::milliseconds(1000 / qMax(1, int(m_frameRate)));
        const auto elapsed = Clock::now() - lastFrame;
        if (elapsed < interval && interval - elapsed > std::chrono::milliseconds(5))
            std::this_thread::sleep_for(interval - elapsed);
        lastFrame = Clock::now();

        if (isExtendScreenEnabled() != 0) {
            const bool primaryOrAbsent = isVirtualMonitorPrimaryOrAbsent();
            if (primaryOrAbsent != m_primaryOrAbsent) {
                m_primaryOrAbsent = primaryOrAbsent;
                m_reinitRequest = true;
                QLOG_DEBUG() << "Extend screen mode changed!!!" << primaryOrAbsent;
            }
        }

        const QSize size = captureSize();
        if (size.width() <= 0 || size.height() <= 0) {
            QThread::msleep(50);
            continue;
        }
        const int w = size.width();
        const int h = size.height();
        if (!m_encoder || w != m_encoder->sourceWidth() || h != m_encoder->sourceHeight())
            m_reinitRequest = true;
        if (m_reinitRequest) {
            // No picture of the old encoder may be coded by the new one.
            queue.dropAndWaitIdle();
            ScreenEncoderUninit();
            ScreenEncoderInit();
            ScreenCaptureUninit();
            ScreenCaptureInit();
            makePictures();
            m_sendConfiguration = true;
            m_firstPictureAfterBuild = true;
            m_reinitRequest = false;
        }

        // The picture: the secure desktop's stand-in while it is shown, else a capture.
        const int pictureBytes = w * h * 4;
        const unsigned char *picture = nullptr;
        bool fromSecureDesktop = false;
        int grabMs = 0;
        if (m_securePicture->isShown()) {
            picture = m_securePicture->lockPicture(pictureBytes);
            fromSecureDesktop = picture != nullptr;
        } else {
            QElapsedTimer grabTimer;
            grabTimer.start();
            m_grabber->setDrawCursor(m_drawCursor);
            picture = m_grabber->grab();
            grabMs = int(grabTimer.elapsed());
        }
        if (!picture) {
            if (m_grabber->bufferSize() == 0) {
                s_duplicationRefused = true;
                m_reinitRequest = true;
            }
            continue;
        }
        if (m_stopRequest) {
            m_securePicture->release();
            break;
        }
        if (!fromSecureDesktop && m_grabber->bufferSize() != pictureBytes) {
            QLOG_DEBUG() << "Screen resolution changed";
            continue;
        }
        if (m_firstPictureAfterBuild && m_grabberIsDuplicator && !fromSecureDesktop) {
            // The first picture after a (re)build comes whole from a plain copy.
            QElapsedTimer firstTimer;
            firstTimer.start();
            desktop_dccapture plain(m_captureWindow);
            plain.setDrawCursor(m_drawCursor);
            if (plain.grab() && plain.bufferSize() == pictureBytes)
                std::copy_n(plain.buffer(), pictureBytes, m_grabber->buffer());
            QLOG_DEBUG() << "Screen capture first frame." << firstTimer.elapsed();
        }
        // While paused the screen is still captured, but nothing is coded or sent.
        if (!m_paused) {
            const int slot = queue.fillable(); // one slot is always free or waiting
            m_encoder->preparePicture(picture, m_pictures[size_t(slot)].get());
            m_pictureGrabMs[size_t(slot)] = grabMs;
            queue.publish(slot);
            m_firstPictureAfterBuild = false;
        }
        m_securePicture->release();
    }
    ScreenCaptureUninit();
    queue.close();
}

void desktop_namager::makePictures()
{
    for (std::unique_ptr<EncoderPicture> &picture : m_pictures)
        picture = m_encoder->createPicture();
}

// Coding stage, on the worker thread that owns the data socket: codes the newest picture and
// sends it.
void desktop_namager::codingStage()
{
    NewestPictureQueue &queue = *m_queue;
    while (!m_stopRequest) {
        const int slot = queue.take();
        if (slot < 0)
            break;
        // The slot is held until the frame is sent: meanwhile the encoder is not rebuilt.
        const bool goOn = codePicture(slot);
        queue.done(slot);
        if (!goOn)
            break;
    }
}

bool desktop_namager::codePicture(int slot)
{
    // A picture taken just before a pause is not coded either, nor one left for an encoder
    // that is about to be rebuilt (after an encoder error it would fail again).
    if (m_paused || m_reinitRequest)
        return true;
    int length = 0;
    QElapsedTimer encodeTimer;
    encodeTimer.start();
    const int result = m_encoder->encodePicture(m_pictures[size_t(slot)].get(), m_encodeBuffer.get(),
                                                kEncodeBufferBytes, &length, m_sendConfiguration);
    const int encodeMs = int(encodeTimer.elapsed());
    if (result < 0) {
        m_noQuickSync = true;
        m_reinitRequest = true;
        QLOG_DEBUG() << "Encoder error " << result;
        return true;
    }
    if (length >= 512000) {
        QLOG_DEBUG() << QString::asprintf("plovex encode frame = %d bytes", length);
    }
    if (length == 0)
        return true;

    int sent = 0;
    if (!sendFrame(m_encodeBuffer.get(), length, &sent))
        return true;
    if (sent < 0) {
        m_status = kStatusSendFailed;
        return false;
    }
    m_firstFrameSent = true;
    updateStatistics(length, m_pictureGrabMs[size_t(slot)], encodeMs);
    return m_running != 0;
}

// False when the configuration could not be had (the encoder is then rebuilt).
bool desktop_namager::sendFrame(const unsigned char *frame, int length, int *result)
{
    if (!m_sendConfiguration) {
        *result = sendDataPacket(frame, length, MirrorPacketHeader::kFrame, true);
        return true;
    }
    QLOG_DEBUG() << "Display first frame";
    unsigned char configuration[kConfigBufferBytes];
    int configurationLength = 0;
    if (m_encoder->getHeader(configuration, kConfigBufferBytes, &configurationLength) != 0) {
        m_noQuickSync = true;
        m_reinitRequest = true;
        return false;
    }
    *result = sendDataPacket(configuration, configurationLength, MirrorPacketHeader::kCodecConfig, true);
    const int start = findStartCode(frame, length);
    if (start >= 0)
        sendDataPacket(frame + start, length - start, MirrorPacketHeader::kFrame, true);
    m_sendConfiguration = false;
    return true;
}

int desktop_namager::sendDataPacket(const unsigned char *payload, int length, quint16 type, bool wait)
{
    QTcpSocket *socket = m_dataSocket;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        qDebug("state is disconnect");
        return -1;
    }
    MirrorPacketHeader header;
    header.payloadLength = quint32(length);
    header.payloadType = type;
    header.timestamp = mirrorTimestamp(tickCountMs());
    if (socket->write(header.toBytes()) < 0)
        return -1;
    socket->flush();
    for (int offset = 0; offset < length; offset += kPieceBytes) {
        if (m_stopRequest)
            return 0;
        // A connection lost mid-frame is a failed send, never a frame sent short.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return -1;
        if (socket->write(reinterpret_cast<const char *>(payload) + offset, qMin(kPieceBytes, length - offset)) < 0)
            return -1;
        socket->flush();
        if (wait && socket->state() == QAbstractSocket::ConnectedState)
            socket->waitForBytesWritten(3000);
    }
    return socket->state() == QAbstractSocket::ConnectedState ? 0 : -1;
}

void desktop_namager::ScreenCaptureInit()
{
    if (m_resizePending) {
        const int width = m_targetWidth;
        const int height = m_targetHeight;
        if (width * height <= 2073600)
            fitVirtualMonitorResolution(width, height);
        else
            fitVirtualMonitorResolution(1920, 1080);
        m_resizePending = false;
    }
    m_grabberIsDuplicator = false;
    if (m_primaryOrAbsent && isExtendScreenEnabled() != 0) {
        m_grabber = std::make_unique<desktop_dccapture>(m_captureWindow);
    } else if (IScreenGrabber *extendGrabber = createExtendScreenGrabber()) {
        m_grabber.reset(extendGrabber);
        QLOG_INFO() << "Use capture idd";
    } else if (isDxgiAvailable() && !s_duplicationRefused && m_captureWindow == 0) {
        m_grabber = std::make_unique<desktop_dxgicapture>(m_captureWindow);
        m_grabberIsDuplicator = true;
        QLOG_INFO() << "Use caputue dx";
    } else {
        m_grabber = std::make_unique<desktop_dccapture>(m_captureWindow);
        QLOG_INFO() << "Use caputue dc";
    }
    m_grabber->setDrawCursor(m_drawCursor);
}

void desktop_namager::ScreenCaptureUninit()
{
    m_grabber.reset();
    QLOG_DEBUG() << "desktop_namager::ScreenCaptureUninit";
}

void desktop_namager::ScreenEncoderInit()
{
    QSize size = captureSize();
    if (size.width() <= 0 || size.height() <= 0)
        size = primaryScreenSize();
    const int fps = m_frameRate;
    if (!m_noQuickSync && quickSyncProbe()) {
        std::unique_ptr<IScreenEncoder> hardware(createQuickSyncEncoder());
        if (hardware && hardware->init(size.width(), size.height(), 0, fps, m_targetWidth, m_targetHeight) == 0) {
            m_encoder = std::move(hardware);
            return;
        }
        if (hardware)
            hardware->close();
    }
    m_encoder = std::make_unique<FFEncoder>();
    m_encoder->init(size.width(), size.height(), 0, fps, m_targetWidth, m_targetHeight);
    QLOG_DEBUG() << "Use FFEncoder";
}

void desktop_namager::ScreenEncoderUninit()
{
    if (!m_encoder)
        return;
    m_encoder->close();
    m_encoder.reset();
}

QSize desktop_namager::captureSize() const
{
    // The virtual monitor is counted through the display configuration: the toolkit need not
    // list it as a screen.
    if (isExtendScreenEnabled() != 0 && displayDevices().size() > 1) {
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        findVirtualMonitorRect(&width, &height, &x, &y);
        // Several real monitors and no virtual one: the grabber then copies the capture window,
        // so its size is the one to encode rather than an empty rectangle that stalls the loop.
        if (width > 0 && height > 0)
            return QSize(width, height);
    }
    return windowClientSize(m_captureWindow);
}

void desktop_namager::updateStatistics(int bytes, int grabMs, int encodeMs)
{
    m_statBytes += bytes;
    m_statFrames += 1;
    const quint32 now = tickCountMs();
    if (now - m_statStartMs <= 1000)
        return;
    QLOG_DEBUG() << QString::asprintf("%d/%d/%d/%d/%d/%d/%d", int(m_targetWidth), int(m_targetHeight),
                                      m_statBytes / 1024, grabMs, encodeMs, m_statFrames, int(m_frameRate));
    m_statBytes = 0;
    m_statFrames = 0;
    m_statStartMs = now;
}
