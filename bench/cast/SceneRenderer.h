#pragma once

#include "SceneKind.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

// Draws the benchmark's scene as a pure function of the tick number, so that the
// program showing it and the program judging the received pictures paint the very same
// picture. The time code changes every tick; the rest of the picture every
// kTicksPerContentFrame ticks (60 times a second); a static scene never changes.
class SceneRenderer {
public:
    static constexpr int kTicksPerSecond = 240;
    static constexpr int kTicksPerContentFrame = 4;

    SceneRenderer(SceneKind kind, QSize size);

    SceneKind kind() const { return m_kind; }
    QSize size() const { return m_size; }
    // Ticks that show the same picture apart from the time code share a content frame.
    uint32_t contentFrame(uint32_t tick) const;
    // Whole picture of the tick into a Format_RGB32 image of size().
    void render(uint32_t tick, QImage &target) const;
    // Only the time code stripe, for ticks whose content frame is already drawn.
    void paintTimeCode(uint32_t tick, QImage &target) const;
    // Where the pointer is during a content frame (the desktop scene moves it).
    QPoint pointerPosition(uint32_t contentFrame) const;
    static QRect timeCodeRect() { return QRect(0, 0, 1024, 16); }

private:
    void renderDesktop(uint32_t frame, QImage &target) const;
    void renderMotion(uint32_t frame, const QRect &area, QImage &target) const;
    void paintClock(uint32_t frame, const QRect &area, QImage &target) const;

    SceneKind m_kind;
    QSize m_size;
    double m_scale;
    QImage m_texture; // tiled background of the moving pictures
    QImage m_terminal; // tall page of terminal text that scrolls
    QImage m_backdrop; // what does not move: the slide, or the desktop's wallpaper and frames
    QRect m_terminalArea;
    QRect m_clockArea;
    QRect m_videoArea;
};
