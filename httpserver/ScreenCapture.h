#pragma once

#include <QByteArray>

// The picture of the PC screen that the receiver pulls: the primary screen scaled to
// 800 x 480 and encoded as JPEG. Screens may only be grabbed on the GUI thread, so other
// threads hand the grab over and wait a bounded time; an empty result means no picture.
namespace ScreenCapture {

const int kWidth = 800;
const int kHeight = 480;
const int kJpegQuality = 80;
const int kMaxWaitMs = 5000;

QByteArray primaryScreenJpeg(int maxWaitMs = kMaxWaitMs);

} // namespace ScreenCapture
