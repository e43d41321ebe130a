#pragma once

#include "FrameAllocations.h"
#include "FrameAllocator.h"

#include <va/va.h>

#include <memory>

// Video-memory frames for the session: VA-API surfaces on the device's display. The CPU writes
// pictures into them through an image derived from the surface while it is locked.
class VaapiFrameAllocator : public FrameAllocator {
public:
    // MFX_ERR_UNSUPPORTED when there is no usable VA-API display.
    static mfxStatus create(VADisplay display, std::unique_ptr<FrameAllocator> *allocator);
    ~VaapiFrameAllocator() override;

    bool isVideoMemory() const override { return true; }
    mfxStatus alloc(mfxFrameAllocRequest *request, mfxFrameAllocResponse *response) override;
    mfxStatus lock(mfxMemId mid, mfxFrameData *data) override;
    mfxStatus unlock(mfxMemId mid, mfxFrameData *data) override;
    // The surface's VASurfaceID, by address, as the session expects it.
    mfxStatus getHandle(mfxMemId mid, mfxHDL *handle) override;
    mfxStatus free(mfxFrameAllocResponse *response) override;

private:
    explicit VaapiFrameAllocator(VADisplay display);

    struct Frame {
        VASurfaceID surface = VA_INVALID_SURFACE;
        mfxU32 fourCC = 0;
        VAImage image {};
        bool mapped = false;
    };
    using Frames = FrameAllocations<Frame>::Frames;
    void release(const Frames &frames);

    VADisplay m_display;
    FrameAllocations<Frame> m_allocations;
};
