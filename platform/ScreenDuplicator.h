#pragma once

#include <QRect>

#include <memory>

namespace corvane::platform {

// Fast capture of whole screens with the pointer blended in: hands out a picture only when
// the screen changed, waiting a short quiet interval for a change otherwise.
class ScreenDuplicator {
public:
    enum Mode { NoScreen = 0, PrimaryScreen = 1, SecondaryScreen = 2, AllScreens = 3 };
    // Results besides 0 (a new picture) and negative failures (throw the engine away):
    static constexpr int kWaitTimeout = 1; // nothing changed within the quiet interval
    static constexpr int kAccessDenied = 2; // the screen cannot be read right now
    static constexpr int kQuietIntervalMs = 200;

    virtual ~ScreenDuplicator() = default;

    virtual void setMode(int mode) = 0;
    virtual void setDrawCursor(bool drawCursor) = 0;
    // Union of the selected screens in desktop coordinates; empty when none is selected.
    virtual int getOutputRect(QRect *rect) = 0;
    // One picture of the selected screens into buffer (target width x height pixels, row
    // stride target width). Screens that do not fit the target are scaled into its
    // top-left corner, without the pointer.
    virtual int captureFrame(unsigned char *buffer, const QRect &target) = 0;
    // A block of size.width() x size.height() pixels (row stride width) owned by the engine
    // and kept until it asks for another size or the engine goes. Captured into, it saves a
    // copy of every picture: the screen is read straight into it when the selected screens
    // have exactly that size; after a layout change that no longer fits, captureFrame
    // gives kWaitTimeout with the block unchanged until a block of the new size is asked for.
    virtual unsigned char *frameBuffer(const QSize &size) = 0;
};

// Null when this desktop cannot be duplicated; the reason is logged.
std::unique_ptr<ScreenDuplicator> createScreenDuplicator();

} // namespace corvane::platform
