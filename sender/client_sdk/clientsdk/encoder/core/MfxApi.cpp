/*
 * Supplies the table of media SDK calls, either the real dispatcher's or a replacement set through
 * an atomic pointer.
 */
#include "MfxApi.h"

#include "device_directx9.h"

#include <atomic>

namespace {

std::atomic<const MfxApi *> g_quickSyncApi { nullptr };

} // namespace

const MfxApi &dispatcherMfxApi()
{
    // The entries are matched by position, so their order must stay that of MfxApi's members.
    static const MfxApi api {
        MFXInit,
        MFXClose,
        MFXQueryVersion,
        MFXQueryIMPL,
        MFXVideoCORE_SetHandle,
        MFXVideoCORE_SetFrameAllocator,
        MFXVideoCORE_SyncOperation,
        MFXVideoENCODE_Query,
        MFXVideoENCODE_QueryIOSurf,
        MFXVideoENCODE_Init,
        MFXVideoENCODE_GetVideoParam,
        MFXVideoENCODE_EncodeFrameAsync,
        MFXVideoENCODE_Close,
        MFXVideoVPP_QueryIOSurf,
        MFXVideoVPP_Init,
        MFXVideoVPP_RunFrameVPPAsync,
        MFXVideoVPP_Close,
        createVaDevice,
    };
    return api;
}

const MfxApi &quickSyncApi()
{
    const MfxApi *api = g_quickSyncApi.load();
    return api ? *api : dispatcherMfxApi();
}

void useQuickSyncApi(const MfxApi *api)
{
    // Only the pointer is kept, so the table must outlive its use; null brings the dispatcher
    // back.
    g_quickSyncApi.store(api);
}
