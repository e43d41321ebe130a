/*
 * Wraps a window copier and its pixel buffer in one heap object that the caller owns from create
 * to free.
 */
#include "GdiWindowGrabber.h"

#include "QsLog.h"

GdiWindowGrabber *createGdiWindowGrabber(corvane::platform::NativeWindow window)
{
    const QSize size = corvane::platform::windowClientSize(window);
    if (size.isEmpty()) {
        QLOG_ERROR() << "createGdiWindowGrabber: window" << window << "has no client area";
        return nullptr;
    }
    auto grabber = std::make_unique<GdiWindowGrabber>();
    grabber->copier = corvane::platform::createWindowCopier(window);
    if (!grabber->copier)
        return nullptr;
    grabber->window = window;
    grabber->width = size.width();
    grabber->height = size.height();
    // Zeroed, so a grab whose first copy fails still returns defined pixels.
    grabber->pixels.assign(size_t(size.width()) * size_t(size.height()) * 4, 0);
    // Until here the unique_ptr frees the grabber on an early return; now ownership passes to the
    // caller.
    return grabber.release();
}

const unsigned char *grabGdiWindow(GdiWindowGrabber *grabber)
{
    if (!grabber)
        return nullptr;
    grabber->copier->copy(grabber->pixels.data(), grabber->width, grabber->height, QPoint(0, 0),
                          grabber->drawCursor);
    return grabber->pixels.data();
}

void freeGdiWindowGrabber(GdiWindowGrabber *grabber)
{
    delete grabber;
}
