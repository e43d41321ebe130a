#pragma once

#include "IScreenGrabber.h"

#include <vector>

struct MonitorDevice;

// Grabs the pictures the virtual display driver delivers for the extend-screen monitor.
// The device stays the monitor management's; this grabber only waits on it.
class desktop_excapture : public IScreenGrabber {
public:
    explicit desktop_excapture(MonitorDevice *device);
    ~desktop_excapture() override;
    desktop_excapture(const desktop_excapture &) = delete;
    desktop_excapture &operator=(const desktop_excapture &) = delete;

    unsigned char *grab() override;
    unsigned char *buffer() override { return m_buffer.data(); }
    int bufferSize() const override { return static_cast<int>(m_buffer.size()); }
    // The driver's pictures come with whatever cursor it drew.
    void setDrawCursor(bool drawCursor) override { m_drawCursor = drawCursor; }

private:
    MonitorDevice *m_device;
    std::vector<unsigned char> m_buffer;
    int m_width = 0;
    int m_height = 0;
    bool m_drawCursor = true;
};
