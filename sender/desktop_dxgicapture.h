#pragma once

#include "DesktopGeometry.h"
#include "IScreenGrabber.h"
#include "ScreenDuplicator.h"

#include <memory>
#include <vector>

// Front of the screen-duplication engine: captures the main screen, or the extended screen
// in extend mode. The engine is thrown away and rebuilt after every failure; a quiet
// screen hands out the previous picture again. The pixel block is the engine's own, which
// the screen is read into: no picture is copied on its way out.
class desktop_dxgicapture : public IScreenGrabber {
public:
    explicit desktop_dxgicapture(corvane::platform::NativeWindow window);
    ~desktop_dxgicapture() override = default;
    desktop_dxgicapture(const desktop_dxgicapture &) = delete;
    desktop_dxgicapture &operator=(const desktop_dxgicapture &) = delete;

    unsigned char *grab() override;
    unsigned char *buffer() override { return m_block; }
    int bufferSize() const override { return m_width * m_height * 4; }
    void setDrawCursor(bool drawCursor) override;

private:
    int checkOutputSize();
    void rebuildEngine();
    void takeBlock();

    std::unique_ptr<corvane::platform::ScreenDuplicator> m_engine;
    // The engine's block for the capture size; a block of our own while there is no engine.
    unsigned char *m_block = nullptr;
    std::vector<unsigned char> m_ownBlock;
    int m_mode = corvane::platform::ScreenDuplicator::PrimaryScreen;
    int m_width = 0;
    int m_height = 0;
    bool m_firstFrame = true;
    bool m_drawCursor = true;
};
