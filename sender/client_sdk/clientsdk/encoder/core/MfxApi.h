#pragma once

#include <mfxvideo.h>

#include <memory>

// The media SDK calls the Quick Sync encoder makes, gathered in one table so that a scripted
// session can stand in for the dispatcher (tests) while the encoder's own logic stays the same.
// The table also opens the video device the session needs on this platform.

class HwDevice;

struct MfxApi {
    mfxStatus (*init)(mfxIMPL impl, mfxVersion *version, mfxSession *session);
    mfxStatus (*close)(mfxSession session);
    mfxStatus (*queryVersion)(mfxSession session, mfxVersion *version);
    mfxStatus (*queryImpl)(mfxSession session, mfxIMPL *impl);
    mfxStatus (*setHandle)(mfxSession session, mfxHandleType type, mfxHDL handle);
    mfxStatus (*setFrameAllocator)(mfxSession session, mfxFrameAllocator *allocator);
    mfxStatus (*syncOperation)(mfxSession session, mfxSyncPoint syncp, mfxU32 waitMs);

    mfxStatus (*encodeQuery)(mfxSession session, mfxVideoParam *in, mfxVideoParam *out);
    mfxStatus (*encodeQueryIOSurf)(mfxSession session, mfxVideoParam *par, mfxFrameAllocRequest *request);
    mfxStatus (*encodeInit)(mfxSession session, mfxVideoParam *par);
    mfxStatus (*encodeGetVideoParam)(mfxSession session, mfxVideoParam *par);
    mfxStatus (*encodeFrameAsync)(mfxSession session, mfxEncodeCtrl *ctrl, mfxFrameSurface1 *surface,
        mfxBitstream *bs, mfxSyncPoint *syncp);
    mfxStatus (*encodeClose)(mfxSession session);

    mfxStatus (*vppQueryIOSurf)(mfxSession session, mfxVideoParam *par, mfxFrameAllocRequest request[2]);
    mfxStatus (*vppInit)(mfxSession session, mfxVideoParam *par);
    mfxStatus (*vppRunFrameAsync)(mfxSession session, mfxFrameSurface1 *in, mfxFrameSurface1 *out,
        mfxExtVppAuxData *aux, mfxSyncPoint *syncp);
    mfxStatus (*vppClose)(mfxSession session);

    // Opens the video device for the adapter the session runs on; null device on failure.
    mfxStatus (*openDevice)(const MfxApi &api, mfxSession session, std::unique_ptr<HwDevice> *device);
};

// The dispatcher of the installed media SDK.
const MfxApi &dispatcherMfxApi();

// The table the sender's Quick Sync probe and encoders use: the dispatcher, unless a test put a
// scripted session in its place before the first probe.
const MfxApi &quickSyncApi();
void useQuickSyncApi(const MfxApi *api);
