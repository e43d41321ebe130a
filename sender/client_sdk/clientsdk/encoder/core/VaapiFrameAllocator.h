#pragma once

#include "FrameAllocator.h"

#include <va/va.h>

#include <map>
#include <memory>
#include <vector>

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
    struct Allocation {
        std::vector<VASurfaceID> surfaces;
        std::vector<std::unique_ptr<Frame>> frames;
        std::vector<mfxMemId> ids;
    };
    void release(Allocation *allocation);

    VADisplay m_display;
    // Keyed by the id array handed out in the response, as the session gives it back to free.
    std::map<mfxMemId *, Allocation> m_allocations;
};
