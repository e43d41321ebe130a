/*
 * Opens the DRM render node of the session's adapter, initialises a VA-API display on it and wraps
 * both in one HwDevice. The output is assigned only after the display has initialised, so every
 * earlier return leaves it null.
 */
#include "device_directx9.h"

#include "MfxApi.h"
#include "UniqueFd.h"
#include "VaapiFrameAllocator.h"
#include "common_utils_windows.h"

#include <va/va_drm.h>

#include <fcntl.h>

#include <string>

namespace {

class VaDisplayDevice : public HwDevice {
public:
    VaDisplayDevice(corvane::platform::UniqueFd node, VADisplay display)
        : m_node(std::move(node))
        , m_display(display)
    {
    }
    // Runs before the members are destroyed, so the node's descriptor is still open while the
    // display on it is terminated.
    ~VaDisplayDevice() override { vaTerminate(m_display); }

    mfxHandleType handleType() const override { return MFX_HANDLE_VA_DISPLAY; }
    mfxHDL handle() const override { return m_display; }
    mfxStatus createVideoMemoryAllocator(std::unique_ptr<FrameAllocator> *allocator) const override
    {
        return VaapiFrameAllocator::create(m_display, allocator);
    }

private:
    corvane::platform::UniqueFd m_node;
    VADisplay m_display;
};

} // namespace

mfxStatus createVaDevice(const MfxApi &api, mfxSession session, std::unique_ptr<HwDevice> *device)
{
    device->reset();
    // Render nodes are numbered from 128: adapter 0 is renderD128, adapter 1 is renderD129.
    const std::string nodePath = "/dev/dri/renderD" + std::to_string(128 + getQuickSyncAdapter(api, session));
    corvane::platform::UniqueFd node(::open(nodePath.c_str(), O_RDWR | O_CLOEXEC));
    if (node.get() < 0)
        return MFX_ERR_DEVICE_FAILED;
    VADisplay display = vaGetDisplayDRM(node.get());
    if (!display)
        return MFX_ERR_DEVICE_FAILED;
    int major = 0;
    int minor = 0;
    if (vaInitialize(display, &major, &minor) != VA_STATUS_SUCCESS) {
        // No VaDisplayDevice owns the display yet, so it has to be released by hand here.
        vaTerminate(display);
        return MFX_ERR_DEVICE_FAILED;
    }
    *device = std::make_unique<VaDisplayDevice>(std::move(node), display);
    return MFX_ERR_NONE;
}
