/*
 * Grabs the primary screen as JPEG for a caller on any thread. On the GUI thread the grab runs
 * directly; from elsewhere it is queued there while the caller waits on a semaphore.
 */
#include "ScreenCapture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace ScreenCapture {

namespace {
const int kWaitSliceMs = 100;

QByteArray grabOnGuiThread()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QByteArray();
    const QRect area = screen->geometry();
    const QPixmap pixmap = screen->grabWindow(0, 0, 0, area.width(), area.height());
    if (pixmap.isNull())
        return QByteArray();
    // Both sides are forced, so the proportions may change: 1920 x 1080 is squeezed slightly in
    // width to fit 800 x 480.
    const QImage picture = pixmap.toImage().scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "jpg", kJpegQuality))
        return QByteArray();
    return jpeg;
}

struct PendingGrab {
    QSemaphore done;
    QByteArray jpeg;
};
}

QByteArray primaryScreenJpeg(int maxWaitMs)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication *>(app))
        return QByteArray();
    // Queuing the grab and then waiting on this same thread would block the event loop that has to
    // run it.
    if (QThread::currentThread() == app->thread())
        return grabOnGuiThread();

    // Shared with the GUI thread, which may finish the grab after this thread gave up.
    auto pending = std::make_shared<PendingGrab>();
    QMetaObject::invokeMethod(
        app,
        [pending] {
            pending->jpeg = grabOnGuiThread();
            // Released only after the picture is stored, so a successful acquire means that jpeg
            // is ready to read.
            pending->done.release();
        },
        Qt::QueuedConnection);
    QElapsedTimer waited;
    waited.start();
    // Waiting in slices lets an interruption be noticed within about 100 ms.
    while (!pending->done.tryAcquire(1, kWaitSliceMs)) {
        if (QThread::currentThread()->isInterruptionRequested() || waited.elapsed() >= maxWaitMs)
            return QByteArray();
    }
    return pending->jpeg;
}

} // namespace ScreenCapture
