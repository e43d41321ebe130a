#pragma once

#include <QImage>
#include <QRect>

#include <memory>

struct _XDisplay;
struct _XImage;

// The root window of an X server, drawn from one shared-memory picture of its whole
// size: paint into image(), then put() the part that changed. put() returns once the
// server has drawn it, so a grabber that reads the screen afterwards sees it.
class ShmScreen {
public:
    ShmScreen();
    ~ShmScreen();
    ShmScreen(const ShmScreen &) = delete;
    ShmScreen &operator=(const ShmScreen &) = delete;

    // False (with a message on standard error) when the display or the shared memory
    // cannot be had.
    bool open();
    QSize size() const;
    QImage &image() { return m_image; }
    void put(const QRect &area);
    void movePointer(const QPoint &position);

private:
    void hidePointer();

    struct Segment;
    struct DisplayCloser {
        void operator()(_XDisplay *display) const;
    };
    std::unique_ptr<_XDisplay, DisplayCloser> m_display;
    std::unique_ptr<Segment> m_segment;
    QImage m_image;
};
