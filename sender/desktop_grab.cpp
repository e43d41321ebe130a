/*
 * A paced worker loop grabs the screen and publishes each picture through a back buffer guarded by
 * m_frameMutex. takeFrame copies the newest one to the front buffer, which the caller can then
 * read without the lock while the worker carries on. A picture not fetched in time is overwritten
 * by the next.
 */
#include "desktop_grab.h"

#include "DesktopGeometry.h"
#include "GdiWindowGrabber.h"
#include "QsLog.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Sleeps shorter than this are not worth a wake-up: the frame comes a little early instead.
constexpr qint64 kShortestSleepMs = 10;

size_t frameBytes(const QSize &size)
{
    // Negative dimensions count as zero, so an invalid QSize gives 0 bytes; 1920 x 1080 gives
    // 8294400.
    return size_t(qMax(0, size.width())) * size_t(qMax(0, size.height())) * 4;
}

} // namespace

desktop_grab::desktop_grab(int frameRate)
    : m_frontSize(corvane::platform::primaryScreenSize())
    , m_backSize(m_frontSize)
    , m_frameRate(qMax(1, frameRate))
{
    m_front.assign(frameBytes(m_frontSize), 0);
    m_back.assign(frameBytes(m_backSize), 0);
}

desktop_grab::~desktop_grab()
{
    // The worker's loop uses the members: it ends before any of them goes.
    stopGrab();
}

void desktop_grab::startGrab() { m_worker.start(this, SLOT(doWork())); }

void desktop_grab::stopGrab() { m_worker.stop(); }

const unsigned char *desktop_grab::takeFrame(QSize *size)
{
    QMutexLocker lock(&m_frameMutex);
    if (!m_newFrame)
        return nullptr;
    // The copy may reallocate the front buffer when the picture grows, which is why a pointer from
    // an earlier call expires here.
    m_front = m_back;
    m_frontSize = m_backSize;
    m_newFrame = false;
    if (size)
        *size = m_frontSize;
    return m_front.data();
}

int desktop_grab::frameCount()
{
    QMutexLocker lock(&m_frameMutex);
    return m_frameCount;
}

void desktop_grab::doWork()
{
    m_worker.markRunning();
    // Whole milliseconds: 30 frames a second gives 33, 60 gives 16. The constructor keeps the rate
    // at 1 or more, so the division is defined.
    const qint64 periodMs = 1000 / m_frameRate;
    {
        // Sized when grabbing begins: the screen may have changed since construction.
        GdiWindowGrabberPtr capture(createGdiWindowGrabber(0));
        if (!capture) {
            QLOG_WARN() << "desktop_grab: no desktop to grab; no frames until stopped";
            while (m_worker.keepRunning())
                QThread::msleep(ulong(periodMs));
        }
        QElapsedTimer sinceGrab;
        while (capture && m_worker.keepRunning()) {
            // The first round does not wait. At a period of 33 ms, 12 ms since the last grab began
            // leaves 21 to sleep; 25 ms leaves 8, too short to sleep, so the grab starts at once.
            const qint64 restMs = sinceGrab.isValid() ? periodMs - sinceGrab.elapsed() : 0;
            if (restMs > kShortestSleepMs)
                QThread::msleep(ulong(restMs));
            // Restarted before the grab, so the time the grab takes counts towards the period
            // instead of stretching it.
            sinceGrab.start();
            capture->drawCursor = m_drawCursor.load();
            const unsigned char *pixels = grabGdiWindow(capture.get());
            // Locked only after the screen has been read: takeFrame waits for the buffer copy at
            // most, not for the grab.
            QMutexLocker lock(&m_frameMutex);
            m_back.assign(pixels, pixels + capture->pixels.size());
            m_backSize = QSize(capture->width, capture->height);
            ++m_frameCount;
            m_newFrame = true;
        }
    }
    // Placed after the inner scope, so the grabber is already destroyed when the worker reports
    // its end.
    m_worker.finish();
}
