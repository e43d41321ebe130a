#pragma once

#include "DesktopGeometry.h"
#include "IScreenGrabber.h"
#include "WindowCopier.h"

#include <QPoint>

#include <memory>
#include <vector>

// Plain copy of a window or of the desktop, with the pointer drawn into desktop pictures.
// The size is fixed at construction; the video sender notices a change through
// bufferSize() and builds a new grabber.
class desktop_dccapture : public IScreenGrabber {
public:
    explicit desktop_dccapture(corvane::platform::NativeWindow window);
    ~desktop_dccapture() override;
    desktop_dccapture(const desktop_dccapture &) = delete;
    desktop_dccapture &operator=(const desktop_dccapture &) = delete;

    unsigned char *grab() override;
    unsigned char *buffer() override { return m_buffer.data(); }
    int bufferSize() const override { return int(m_buffer.size()); }
    void setDrawCursor(bool drawCursor) override { m_drawCursor = drawCursor; }

private:
    std::unique_ptr<corvane::platform::WindowCopier> m_copier;
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_buffer;
    bool m_drawCursor = true;
    QPoint m_sourceOffset;
};
