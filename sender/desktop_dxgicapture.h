#pragma once

#include "DesktopGeometry.h"
#include "IScreenGrabber.h"
#include "ScreenDuplicator.h"

#include <memory>
#include <vector>

// Front of the screen-duplication engine: captures the main screen, or the extended screen
// in extend mode. The engine is thrown away and rebuilt after every failure; a quiet
// screen hands out the previous picture again.
class desktop_dxgicapture : public IScreenGrabber {
public:
    explicit desktop_dxgicapture(corvane::platform::NativeWindow window);
    ~desktop_dxgicapture() override = default;
    desktop_dxgicapture(const desktop_dxgicapture &) = delete;
    desktop_dxgicapture &operator=(const desktop_dxgicapture &) = delete;

    unsigned char *grab() override;
    unsigned char *buffer() override { return m_buffer.data(); }
    int bufferSize() const override { return int(m_buffer.size()); }
    void setDrawCursor(bool drawCursor) override;

private:
    int checkOutputSize();
    void rebuildEngine();

    std::unique_ptr<corvane::platform::ScreenDuplicator> m_engine;
    std::vector<unsigned char> m_buffer;
    int m_mode = corvane::platform::ScreenDuplicator::PrimaryScreen;
    int m_width = 0;
    int m_height = 0;
    bool m_firstFrame = true;
    bool m_drawCursor = true;
};
