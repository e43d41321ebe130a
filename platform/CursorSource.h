#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <memory>

namespace corvane::platform {

struct CursorState {
    bool shown = false;
    QPoint position; // pointer position relative to the primary screen's top-left corner
    QPoint hotSpot;
    QSize primaryScreen;
    QImage image; // premultiplied ARGB; null when the shape cannot be read
};

// The desktop's mouse pointer: where it is and what it looks like.
class CursorSource {
public:
    virtual ~CursorSource() = default;
    // Null when there is no display to ask; use from the thread that opened it.
    static std::unique_ptr<CursorSource> open();
    virtual CursorState query() = 0;
};

} // namespace corvane::platform
