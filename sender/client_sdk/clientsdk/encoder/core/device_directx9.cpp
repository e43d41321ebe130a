#include "device_directx9.h"

#include "MfxApi.h"
#include "UniqueFd.h"
#include "common_utils_windows.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <string>

namespace {

// The VA-API runtime is looked up at run time: the encoder only needs a display handle for the
// session, and machines without it must still run.
using VaDisplay = void *;
using VaGetDisplayDrm = VaDisplay (*)(int fd);
using VaInitialize = int (*)(VaDisplay display, int *major, int *minor);
using VaTerminate = int (*)(VaDisplay display);

struct LibraryCloser {
    void operator()(void *library) const { dlclose(library); }
};
using Library = std::unique_ptr<void, LibraryCloser>;

class VaDisplayDevice : public HwDevice {
public:
    VaDisplayDevice(Library va, Library vaDrm, std::unique_ptr<corvane::platform::UniqueFd> node, VaDisplay display,
        VaTerminate terminate)
        : m_va(std::move(va))
        , m_vaDrm(std::move(vaDrm))
        , m_node(std::move(node))
        , m_display(display)
        , m_terminate(terminate)
    {
    }
    ~VaDisplayDevice() override { m_terminate(m_display); }

    mfxHandleType handleType() const override { return MFX_HANDLE_VA_DISPLAY; }
    mfxHDL handle() const override { return m_display; }

private:
    Library m_va;
    Library m_vaDrm;
    std::unique_ptr<corvane::platform::UniqueFd> m_node;
    VaDisplay m_display;
    VaTerminate m_terminate;
};

} // namespace

mfxStatus createVaDevice(const MfxApi &api, mfxSession session, std::unique_ptr<HwDevice> *device)
{
    device->reset();
    const std::string nodePath = "/dev/dri/renderD" + std::to_string(128 + getQuickSyncAdapter(api, session));
    auto node = std::make_unique<corvane::platform::UniqueFd>(::open(nodePath.c_str(), O_RDWR | O_CLOEXEC));
    if (node->get() < 0)
        return MFX_ERR_DEVICE_FAILED;
    Library va(dlopen("libva.so.2", RTLD_NOW | RTLD_LOCAL));
    Library vaDrm(dlopen("libva-drm.so.2", RTLD_NOW | RTLD_LOCAL));
    if (!va || !vaDrm)
        return MFX_ERR_DEVICE_FAILED;
    auto getDisplay = reinterpret_cast<VaGetDisplayDrm>(dlsym(vaDrm.get(), "vaGetDisplayDRM"));
    auto initialize = reinterpret_cast<VaInitialize>(dlsym(va.get(), "vaInitialize"));
    auto terminate = reinterpret_cast<VaTerminate>(dlsym(va.get(), "vaTerminate"));
    if (!getDisplay || !initialize || !terminate)
        return MFX_ERR_DEVICE_FAILED;
    VaDisplay display = getDisplay(node->get());
    if (!display)
        return MFX_ERR_DEVICE_FAILED;
    int major = 0;
    int minor = 0;
    if (initialize(display, &major, &minor) != 0)
        return MFX_ERR_DEVICE_FAILED;
    *device = std::make_unique<VaDisplayDevice>(std::move(va), std::move(vaDrm), std::move(node), display, terminate);
    return MFX_ERR_NONE;
}
