/*
 * Stands in for the media SDK with a table of plain functions that all work on one global FakeMfx.
 * A test resets that object, fills in its script and hands the table to the encoder; each call
 * then answers from the script and leaves its traces in the record part. Surfaces are read back
 * through the allocator the encoder registered, so its locking and frame layout are exercised too.
 * Nothing is encoded or converted: a successful encode delivers the scripted access unit whatever
 * the picture was.
 */
#include "FakeMfx.h"

#include "common_directx9.h"
#include "device_directx9.h"

#include <algorithm>
#include <cstring>

namespace {

FakeMfx *g_fake = nullptr;
// Only the addresses of these two are used, as non-null handles for the session, the sync point
// and the device; their values are never read.
int g_sessionToken = 0;
int g_deviceToken = 0;

mfxSession sessionHandle()
{
    return reinterpret_cast<mfxSession>(&g_sessionToken);
}

// Video memory as far as the session can tell; its frames are the CPU's all the same.
class FakeVideoMemoryAllocator : public SystemFrameAllocator {
public:
    bool isVideoMemory() const override { return true; }
    mfxStatus alloc(mfxFrameAllocRequest *request, mfxFrameAllocResponse *response) override
    {
        // Noted before the refusal below, so the record also shows requests that were turned down.
        fakeMfx().videoMemoryRequestTypes.push_back(request->Type);
        if (request->Type & MFX_MEMTYPE_SYSTEM_MEMORY)
            return MFX_ERR_UNSUPPORTED;
        // The base class allocates ordinary memory, so it gets a copy of the request with the
        // system flag added; the caller's request stays as it was.
        mfxFrameAllocRequest asSystem = *request;
        asSystem.Type |= MFX_MEMTYPE_SYSTEM_MEMORY;
        return SystemFrameAllocator::alloc(&asSystem, response);
    }
};

class FakeDevice : public HwDevice {
public:
    mfxHandleType handleType() const override { return MFX_HANDLE_VA_DISPLAY; }
    mfxHDL handle() const override { return &g_deviceToken; }
    mfxStatus createVideoMemoryAllocator(std::unique_ptr<FrameAllocator> *allocator) const override
    {
        // Without scripted video memory the base class decides, just as for a device that does not
        // override this.
        if (!fakeMfx().deviceHasVideoMemory)
            return HwDevice::createVideoMemoryAllocator(allocator);
        *allocator = std::make_unique<FakeVideoMemoryAllocator>();
        return MFX_ERR_NONE;
    }
};

// Reads the picture area of a surface through the session's allocator, as the hardware would.
std::vector<mfxU8> readSurface(mfxFrameSurface1 *surface)
{
    // Stays empty if no allocator was set or Lock fails, so a test sees missing bytes instead of a
    // crash.
    std::vector<mfxU8> bytes;
    mfxFrameAllocator *allocator = fakeMfx().allocator;
    // Lock fills in the plane pointers and the pitch; working on a copy keeps them out of the
    // caller's surface.
    mfxFrameData data = surface->Data;
    if (!allocator || allocator->Lock(allocator->pthis, data.MemId, &data) != MFX_ERR_NONE)
        return bytes;
    const mfxFrameInfo &info = surface->Info;
    // A crop size of 0 means none was set, and the full frame size counts instead.
    const int width = info.CropW ? info.CropW : info.Width;
    const int height = info.CropH ? info.CropH : info.Height;
    // RGB4 is one plane of 4 bytes per pixel, starting at B. Anything else is read as NV12: a luma
    // plane, then half as many rows of interleaved chroma. A 320x240 picture gives 307200 bytes in
    // the first case and 76800 + 38400 = 115200 in the second. Rows are copied one at a time
    // because the pitch can be larger than the row.
    if (info.FourCC == MFX_FOURCC_RGB4) {
        for (int row = 0; row < height; ++row)
            bytes.insert(bytes.end(), data.B + row * data.Pitch, data.B + row * data.Pitch + width * 4);
    } else {
        for (int row = 0; row < height; ++row)
            bytes.insert(bytes.end(), data.Y + row * data.Pitch, data.Y + row * data.Pitch + width);
        for (int row = 0; row < height / 2; ++row)
            bytes.insert(bytes.end(), data.UV + row * data.Pitch, data.UV + row * data.Pitch + width);
    }
    allocator->Unlock(allocator->pthis, data.MemId, &data);
    return bytes;
}

mfxStatus fakeInit(mfxIMPL impl, mfxVersion *, mfxSession *session)
{
    FakeMfx &f = fakeMfx();
    f.calls.push_back("init");
    // An implementation the script does not name is unsupported, so a test lists just those that
    // should open. Only a successful init counts as an open session.
    auto found = f.initResults.find(impl);
    const mfxStatus status = found == f.initResults.end() ? MFX_ERR_UNSUPPORTED : found->second;
    if (status == MFX_ERR_NONE) {
        *session = sessionHandle();
        ++f.openSessions;
    }
    return status;
}

mfxStatus fakeClose(mfxSession)
{
    fakeMfx().calls.push_back("close");
    --fakeMfx().openSessions;
    return MFX_ERR_NONE;
}

mfxStatus fakeQueryVersion(mfxSession, mfxVersion *version)
{
    *version = fakeMfx().version;
    return MFX_ERR_NONE;
}

mfxStatus fakeQueryImpl(mfxSession, mfxIMPL *impl)
{
    *impl = MFX_IMPL_HARDWARE;
    return MFX_ERR_NONE;
}

mfxStatus fakeSetHandle(mfxSession, mfxHandleType type, mfxHDL)
{
    fakeMfx().handleType = type;
    return MFX_ERR_NONE;
}

mfxStatus fakeSetFrameAllocator(mfxSession, mfxFrameAllocator *allocator)
{
    fakeMfx().allocator = allocator;
    return MFX_ERR_NONE;
}

mfxStatus fakeSync(mfxSession, mfxSyncPoint, mfxU32)
{
    fakeMfx().calls.push_back("sync");
    return fakeMfx().syncResult;
}

mfxStatus fakeEncodeQuery(mfxSession, mfxVideoParam *, mfxVideoParam *out)
{
    FakeMfx &f = fakeMfx();
    f.calls.push_back("query");
    // Judged by the output parameters, and before queryFailure, so an encoder that is refused RGB4
    // can ask again with another format and then get the scripted answer.
    if (f.refuseRgb4 && out->mfx.FrameInfo.FourCC == MFX_FOURCC_RGB4)
        return MFX_ERR_UNSUPPORTED;
    return f.queryFailure;
}

mfxStatus fakeEncodeQueryIOSurf(mfxSession, mfxVideoParam *par, mfxFrameAllocRequest *request)
{
    request->Info = par->mfx.FrameInfo;
    request->NumFrameSuggested = fakeMfx().encodeSuggested;
    request->NumFrameMin = fakeMfx().encodeSuggested;
    // The memory type follows the caller's IOPattern, so the surfaces it goes on to allocate match
    // the kind of input it announced.
    request->Type = MFX_MEMTYPE_EXTERNAL_FRAME | MFX_MEMTYPE_FROM_ENCODE
        | (par->IOPattern & MFX_IOPATTERN_IN_VIDEO_MEMORY ? MFX_MEMTYPE_VIDEO_MEMORY_ENCODER_TARGET
                                                           : MFX_MEMTYPE_SYSTEM_MEMORY);
    return MFX_ERR_NONE;
}

mfxStatus fakeEncodeInit(mfxSession, mfxVideoParam *par)
{
    fakeMfx().calls.push_back("encodeInit");
    fakeMfx().encodeInitParams = *par;
    return fakeMfx().encodeInitResult;
}

mfxStatus fakeEncodeGetVideoParam(mfxSession, mfxVideoParam *par)
{
    FakeMfx &f = fakeMfx();
    par->mfx.BufferSizeInKB = f.bufferSizeKB;
    for (int i = 0; i < par->NumExtParam; ++i) {
        // The parameter sets are handed over only if the caller attached a buffer of this kind; it
        // must have room for the scripted bytes, and its sizes are overwritten with the real ones.
        if (par->ExtParam[i]->BufferId != MFX_EXTBUFF_CODING_OPTION_SPSPPS)
            continue;
        auto *sets = reinterpret_cast<mfxExtCodingOptionSPSPPS *>(par->ExtParam[i]);
        std::copy(f.sps.begin(), f.sps.end(), sets->SPSBuffer);
        std::copy(f.pps.begin(), f.pps.end(), sets->PPSBuffer);
        sets->SPSBufSize = static_cast<mfxU16>(f.sps.size());
        sets->PPSBufSize = static_cast<mfxU16>(f.pps.size());
    }
    return MFX_ERR_NONE;
}

mfxStatus fakeEncodeFrameAsync(mfxSession, mfxEncodeCtrl *, mfxFrameSurface1 *surface, mfxBitstream *bs,
    mfxSyncPoint *syncp)
{
    FakeMfx &f = fakeMfx();
    f.calls.push_back("encode");
    // Queued statuses come first and use up neither a frame of framesBeforeFailure nor the
    // surface, which is not read.
    if (!f.encodeStatuses.empty()) {
        const mfxStatus status = f.encodeStatuses.front();
        f.encodeStatuses.pop_front();
        return status;
    }
    // Counts down to 0 and stays there: with 3, three calls deliver a unit and the fourth and all
    // later ones fail. A negative value never reaches 0, so nothing fails.
    if (f.framesBeforeFailure == 0)
        return f.failureStatus;
    if (f.framesBeforeFailure > 0)
        --f.framesBeforeFailure;
    f.encodedSurfaceBytes = readSurface(surface);
    // The unit is appended after data already in the bitstream and cut to the room left. With
    // MaxLength 16384, offset 0 and 100 bytes present, 16284 are free.
    const mfxU32 room = bs->MaxLength - bs->DataOffset - bs->DataLength;
    const mfxU32 bytes = std::min<mfxU32>(room, static_cast<mfxU32>(f.accessUnit.size()));
    std::memcpy(bs->Data + bs->DataOffset + bs->DataLength, f.accessUnit.data(), bytes);
    bs->DataLength += bytes;
    *syncp = reinterpret_cast<mfxSyncPoint>(&g_sessionToken);
    return f.syncWithWarning ? MFX_WRN_INCOMPATIBLE_VIDEO_PARAM : MFX_ERR_NONE;
}

mfxStatus fakeEncodeClose(mfxSession)
{
    fakeMfx().calls.push_back("encodeClose");
    return MFX_ERR_NONE;
}

mfxStatus fakeVppQueryIOSurf(mfxSession, mfxVideoParam *par, mfxFrameAllocRequest request[2])
{
    request[0].Info = par->vpp.In;
    request[0].NumFrameSuggested = fakeMfx().vppInSuggested;
    // Input and output surfaces get the same memory type, both taken from the input side of the
    // pattern.
    const mfxU16 memory = par->IOPattern & MFX_IOPATTERN_IN_VIDEO_MEMORY ? MFX_MEMTYPE_VIDEO_MEMORY_PROCESSOR_TARGET
                                                                          : MFX_MEMTYPE_SYSTEM_MEMORY;
    request[0].Type = MFX_MEMTYPE_EXTERNAL_FRAME | MFX_MEMTYPE_FROM_VPPIN | memory;
    request[1].Info = par->vpp.Out;
    request[1].NumFrameSuggested = fakeMfx().vppOutSuggested;
    request[1].Type = MFX_MEMTYPE_EXTERNAL_FRAME | MFX_MEMTYPE_FROM_VPPOUT | memory;
    return MFX_ERR_NONE;
}

mfxStatus fakeVppInit(mfxSession, mfxVideoParam *par)
{
    fakeMfx().calls.push_back("vppInit");
    fakeMfx().vppInitParams = *par;
    return fakeMfx().vppInitResult;
}

mfxStatus fakeVppRun(mfxSession, mfxFrameSurface1 *in, mfxFrameSurface1 *, mfxExtVppAuxData *, mfxSyncPoint *syncp)
{
    FakeMfx &f = fakeMfx();
    f.calls.push_back("vpp");
    if (!f.vppStatuses.empty()) {
        const mfxStatus status = f.vppStatuses.front();
        f.vppStatuses.pop_front();
        return status;
    }
    // Only the input is recorded; the output surface is left untouched, so what the encoder is
    // given afterwards is not a converted picture.
    f.vppInputBytes = readSurface(in);
    *syncp = reinterpret_cast<mfxSyncPoint>(&g_sessionToken);
    return MFX_ERR_NONE;
}

mfxStatus fakeVppClose(mfxSession)
{
    fakeMfx().calls.push_back("vppClose");
    return MFX_ERR_NONE;
}

mfxStatus fakeOpenDevice(const MfxApi &, mfxSession, std::unique_ptr<HwDevice> *device)
{
    // On a scripted failure the caller's pointer is left as it was.
    if (fakeMfx().deviceStatus == MFX_ERR_NONE)
        *device = std::make_unique<FakeDevice>();
    return fakeMfx().deviceStatus;
}

} // namespace

int FakeMfx::count(const std::string &call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

FakeMfx &fakeMfx()
{
    if (!g_fake)
        g_fake = new FakeMfx;
    return *g_fake;
}

void resetFakeMfx()
{
    // Replaces the whole object, so references from an earlier fakeMfx() call must not be used
    // after this.
    delete g_fake;
    g_fake = new FakeMfx;
}

const MfxApi &fakeMfxApi()
{
    // Filled by position, so the order must follow the members of MfxApi. The table holds no state
    // and stays valid across resetFakeMfx().
    static const MfxApi api {
        fakeInit,
        fakeClose,
        fakeQueryVersion,
        fakeQueryImpl,
        fakeSetHandle,
        fakeSetFrameAllocator,
        fakeSync,
        fakeEncodeQuery,
        fakeEncodeQueryIOSurf,
        fakeEncodeInit,
        fakeEncodeGetVideoParam,
        fakeEncodeFrameAsync,
        fakeEncodeClose,
        fakeVppQueryIOSurf,
        fakeVppInit,
        fakeVppRun,
        fakeVppClose,
        fakeOpenDevice,
    };
    return api;
}
