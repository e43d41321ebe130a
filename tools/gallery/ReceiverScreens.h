#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class VideoPreview;

// A receiver's screen as the gallery's previews and views show it: drawn, encoded as the
// picture pull delivers it, or handed to a video view as the decoder would.
namespace gallery {

// A receiver's home screen: a backdrop, a clock and a row of app tiles.
QImage receiverScreen(const QSize &size);
QByteArray png(const QImage &image);
// The mirrored video shown, as its first decoded frame.
void showVideo(VideoPreview *view);

} // namespace gallery
