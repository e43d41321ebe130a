#pragma once

#include "FrameAllocator.h"

#include <mfxvideo.h>

#include <memory>

struct MfxApi;

// The video device a hardware session is bound to (MFXVideoCORE_SetHandle).
class HwDevice {
public:
    virtual ~HwDevice() = default;
    virtual mfxHandleType handleType() const = 0;
    virtual mfxHDL handle() const = 0;
    // A frame allocator in the device's video memory; MFX_ERR_UNSUPPORTED where it has none.
    virtual mfxStatus createVideoMemoryAllocator(std::unique_ptr<FrameAllocator> *allocator) const
    {
        allocator->reset();
        return MFX_ERR_UNSUPPORTED;
    }
};

// Opens a VA-API display on the render node of the session's adapter. Where there is no such
// node or no VA-API driver for it the status is MFX_ERR_DEVICE_FAILED and the device stays null.
mfxStatus createVaDevice(const MfxApi &api, mfxSession session, std::unique_ptr<HwDevice> *device);
