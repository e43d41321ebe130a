#pragma once

#include <mfxvideo.h>

#include <memory>

struct MfxApi;

// The video device a hardware session is bound to (MFXVideoCORE_SetHandle).
class HwDevice {
public:
    virtual ~HwDevice() = default;
    virtual mfxHandleType handleType() const = 0;
    virtual mfxHDL handle() const = 0;
};

// Opens a VA-API display on the render node of the session's adapter. Where there is no such
// node or no VA-API runtime the status is MFX_ERR_DEVICE_FAILED and the device stays null.
mfxStatus createVaDevice(const MfxApi &api, mfxSession session, std::unique_ptr<HwDevice> *device);
