/*
 * Runs at most one ImageLoader at a time and passes its pictures on as a signal of its own.
 */
#include "PictureLoaderSlot.h"

#include "ImageLoader.h"

PictureLoaderSlot::PictureLoaderSlot(QObject *parent)
    : QObject(parent)
{
}

// Defined here because unique_ptr can delete an ImageLoader only where its full type is known.
PictureLoaderSlot::~PictureLoaderSlot() = default;

void PictureLoaderSlot::start(const QString &receiverIp)
{
    if (m_loader)
        return;
    m_loader = std::make_unique<ImageLoader>(receiverIp);
    connect(m_loader.get(), &ImageLoader::imageLoadFailed, this, [] {});
    connect(m_loader.get(), &ImageLoader::imageLoadSuccess, this, [this](const QByteArray &picture) {
        if (m_loader)
            emit pictureArrived(picture);
    });
    m_loader->start();
}

void PictureLoaderSlot::stop()
{
    m_loader.reset();
}
