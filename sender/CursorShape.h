#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>

// The pointer position (hot spot already subtracted) in the receiver's 1920 x 1080 space.
QPoint scaleCursorPosition(const QPoint &pixel, const QSize &primaryScreen);

// The shape as PNG; shapes whose PNG exceeds 1350 bytes are sent shrunk to fit 16 x 16.
QByteArray cursorShapePng(const QImage &shape);
