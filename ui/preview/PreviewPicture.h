#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>

// Pictures pulled from the receiver, as the picture windows show them.
namespace PreviewPicture {

// Largest side and pixel count accepted from the network; a picture claiming more is refused before
// anything is decoded.
constexpr int kMaxSide = 8192;
constexpr qint64 kMaxPixels = 16 * 1024 * 1024;

// The picture in any format Qt reads, detected from the bytes; null (and a log line) for
// bytes that are no picture, whose size cannot be read first, or whose size is absurd.
QPixmap decode(const QByteArray &bytes);

// Shrunk to exactly the view's size (aspect ratio not kept) when wider than the view.
QPixmap fitToView(const QPixmap &picture, const QSize &viewSize);

} // namespace PreviewPicture
