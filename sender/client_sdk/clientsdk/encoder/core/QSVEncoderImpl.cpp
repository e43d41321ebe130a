/*
 * Turns raw pictures into H.264 access units with the Intel media SDK, from choosing a hardware
 * session to copying out the finished bytes. Construction only probes for an implementation; init
 * must then succeed before a picture is submitted, since it builds the session, surface pools and
 * bitstream that the encode calls share. A BGRA picture goes straight to the encoder or first
 * through the SDK's colour converter, while planar YUV is woven into NV12 surfaces. These routes
 * meet in encodeSurface, which waits for the output of a picture before returning. closeAll
 * releases everything in dependency order.
 */
#include "QSVEncoderImpl.h"

#include "QsLog.h"
#include "common_utils_windows.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The preferred route: any Intel adapter through VA-API; the second try lets the dispatcher
// pick the route itself.
constexpr mfxIMPL ImplViaVaapi = MFX_IMPL_HARDWARE_ANY | MFX_IMPL_VIA_VAAPI;
constexpr mfxIMPL ImplAnyHardware = MFX_IMPL_HARDWARE_ANY;
constexpr mfxU32 SyncTimeoutMs = 60000;
// Encoded pixels above which an NV12 encode leaves colour conversion to the hardware. The
// comparison is strict: 2560 x 1600 is exactly 4096000 and stays with the caller's own conversion,
// while 3840 x 2160 gives 8294400 and uses the converter.
constexpr int VppPixelThreshold = 4096000;

// Matches 1.25 alone; 1.24 and 1.26 both pass.
bool isRefusedVersion(const mfxVersion &version)
{
    return version.Major == 1 && version.Minor == 25;
}

void sleepOneMs()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Builds one surface header per frame the allocator granted, which may differ from the number
// requested. Data pointers stay null until a lock fills them, and Locked starts at 0, so the whole
// pool begins free.
void fillSurfaces(std::vector<mfxFrameSurface1> *pool, const mfxFrameAllocResponse &response,
    const mfxFrameInfo &info)
{
    pool->assign(response.NumFrameActual, mfxFrameSurface1 {});
    for (size_t i = 0; i < pool->size(); ++i) {
        (*pool)[i].Info = info;
        (*pool)[i].Data.MemId = response.mids[i];
    }
}

// Falls back to the full surface size when either crop dimension is 0. The load functions also use
// the result as the row length of the caller's picture, so it must match how that picture is
// packed.
void pictureArea(const mfxFrameSurface1 &surface, int *width, int *height)
{
    const mfxFrameInfo &info = surface.Info;
    const bool cropped = info.CropW != 0 && info.CropH != 0;
    *width = cropped ? info.CropW : info.Width;
    *height = cropped ? info.CropH : info.Height;
}

} // namespace

// The SDK keeps Locked above 0 while it still needs a surface, and writing into one then would
// damage a picture in use. The not-found code is negative, which is why callers test for an index
// below 0; an empty pool gives the same answer.
int getFreeSurfaceIndex(const std::vector<mfxFrameSurface1> &pool)
{
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].Data.Locked == 0)
            return static_cast<int>(i);
    }
    return MFX_ERR_NOT_FOUND;
}

QSVEncoderImpl::QSVEncoderImpl(const MfxApi &api)
    : m_api(api)
    , m_session(api)
{
    probe();
}

QSVEncoderImpl::~QSVEncoderImpl()
{
    closeAll();
}

// Stops at the first candidate that opens, even if its version is then refused. The session here
// is temporary: only the implementation and version are kept, and initializeSession opens the
// lasting session with them. If neither opens, m_usable stays false.
void QSVEncoderImpl::probe()
{
    // Minor comes first in this structure, so the request is for API 1.0; queryVersion then
    // reports what the implementation really offers.
    const mfxVersion requested { { 0, 1 } };
    mfxVersion version {};
    MfxSession session(m_api);
    struct Candidate {
        mfxIMPL impl;
        const char *label;
    };
    mfxStatus status = MFX_ERR_NONE;
    for (const Candidate candidate : { Candidate { ImplViaVaapi, "dx1: " }, Candidate { ImplAnyHardware, "dx3: " } }) {
        status = session.open(candidate.impl, requested);
        if (status != MFX_ERR_NONE)
            continue;
        m_api.queryVersion(session.get(), &version);
        session.close();
        m_impl = candidate.impl;
        m_version = version;
        m_usable = !isRefusedVersion(version);
        QLOG_DEBUG().nospace() << candidate.label << version.Major << "." << version.Minor;
        return;
    }
    QLOG_DEBUG() << "Quick Sync not available, status" << status;
}

// The order matters: the session gets the device handle before the allocator is chosen and
// registered, and the video memory allocator is itself made by the device. Any status other than
// MFX_ERR_NONE, warnings included, stops the setup.
mfxStatus QSVEncoderImpl::initializeSession()
{
    mfxStatus status = m_session.open(m_impl, m_version);
    if (status != MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    if (!m_device) {
        status = m_api.openDevice(m_api, m_session.get(), &m_device);
        if (status != MFX_ERR_NONE) {
            MFX_PRINT_STATUS(status);
            return status;
        }
        if (!m_device) {
            MFX_PRINT_STATUS(MFX_ERR_DEVICE_FAILED);
            return MFX_ERR_DEVICE_FAILED;
        }
    }
    status = m_api.setHandle(m_session.get(), m_device->handleType(), m_device->handle());
    if (status != MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    chooseFrameAllocator();
    status = m_api.setFrameAllocator(m_session.get(), m_allocator->table());
    if (status != MFX_ERR_NONE)
        MFX_PRINT_STATUS(status);
    return status;
}

// Needs m_device to be set. An existing allocator is kept, so the choice between video and system
// memory holds until closeAll, and the memory flags and I/O patterns set later follow it.
void QSVEncoderImpl::chooseFrameAllocator()
{
    if (m_allocator)
        return;
    const mfxStatus status = m_device->createVideoMemoryAllocator(&m_allocator);
    if (status == MFX_ERR_NONE && m_allocator)
        return;
    QLOG_INFO() << "Quick Sync video memory: unsupported here, status" << status << "- surfaces in system memory";
    m_allocator = std::make_unique<SystemFrameAllocator>();
}

// VaapiFrameAllocator refuses requests that carry the system memory bit, so for video memory
// nothing is added and the flags from the SDK's query stand.
mfxU16 QSVEncoderImpl::requestMemoryType() const
{
    return m_allocator->isVideoMemory() ? 0 : MFX_MEMTYPE_SYSTEM_MEMORY;
}

// Starts from a zeroed block, so a second call with another fourCC keeps nothing that the first
// query wrote back. Width and Height are the allocated size, which the SDK wants in multiples of
// 16, and the crop is the encoded part: a height of 1080 is stored as 1088 with CropH 1080.
void QSVEncoderImpl::setEncodeParams(const QsvEncodeParams &params)
{
    const bool rgb = params.fourCC == MFX_FOURCC_RGB4;
    m_encodeParams = mfxVideoParam {};
    mfxInfoMFX &mfx = m_encodeParams.mfx;
    mfx.CodecId = MFX_CODEC_AVC;
    mfx.TargetUsage = params.targetUsage;
    mfx.RateControlMethod = MFX_RATECONTROL_VBR;
    mfx.TargetKbps = params.bitRateKbps;
    mfx.GopPicSize = 0;
    // A distance of 1 means no B-frames, so no picture has to wait for a later one before it can
    // be encoded.
    mfx.GopRefDist = 1;
    mfx.GopOptFlag = MFX_GOP_STRICT;
    // For H.264, 0 makes each I-frame an IDR frame, at which a decoder can start.
    mfx.IdrInterval = 0;
    mfx.NumSlice = 1;
    mfx.NumRefFrame = 1;
    mfxFrameInfo &frame = mfx.FrameInfo;
    frame.FourCC = params.fourCC;
    frame.ChromaFormat = rgb ? MFX_CHROMAFORMAT_YUV444 : MFX_CHROMAFORMAT_YUV420;
    frame.Width = rgb ? alignUp16(params.encodedWidth) : alignUp64(params.encodedWidth);
    frame.Height = alignUp16(params.encodedHeight);
    frame.CropX = 0;
    frame.CropY = 0;
    // For NV12 the crop is as wide as the padded surface. loadYuvFrame takes its row length from
    // here, so a picture 1366 pixels wide must arrive in planes 1408 wide, with chroma rows of
    // 704.
    frame.CropW = rgb ? params.encodedWidth : alignUp64(params.encodedWidth);
    frame.CropH = params.encodedHeight;
    frame.FrameRateExtN = params.frameRate;
    frame.FrameRateExtD = params.frameRateDenominator;
    frame.PicStruct = MFX_PICSTRUCT_PROGRESSIVE;
    m_encodeParams.AsyncDepth = 1;
    // Either way the CPU fills the surfaces through the allocator.
    m_encodeParams.IOPattern = isInVideoMemory() ? MFX_IOPATTERN_IN_VIDEO_MEMORY : MFX_IOPATTERN_IN_SYSTEM_MEMORY;
}

// BGRA at source size goes in and NV12 at encoded size comes out, so a single pass both converts
// and scales.
void QSVEncoderImpl::setVppParams(const QsvEncodeParams &params)
{
    m_vppParams = mfxVideoParam {};
    mfxFrameInfo &in = m_vppParams.vpp.In;
    in.FourCC = MFX_FOURCC_RGB4;
    in.ChromaFormat = MFX_CHROMAFORMAT_YUV420;
    in.CropW = params.sourceWidth;
    in.CropH = params.sourceHeight;
    in.Width = alignUp64(params.sourceWidth);
    in.Height = alignUp16(params.sourceHeight);
    // Equal input and output rates keep the converter from dropping or repeating pictures; the
    // stream's own rate is set in setEncodeParams.
    in.FrameRateExtN = 60;
    in.FrameRateExtD = 1;
    in.PicStruct = MFX_PICSTRUCT_PROGRESSIVE;
    mfxFrameInfo &out = m_vppParams.vpp.Out;
    out.FourCC = MFX_FOURCC_NV12;
    out.ChromaFormat = MFX_CHROMAFORMAT_YUV420;
    out.CropW = params.encodedWidth;
    out.CropH = params.encodedHeight;
    out.Width = params.fourCC == MFX_FOURCC_RGB4 ? alignUp16(params.encodedWidth) : alignUp64(params.encodedWidth);
    out.Height = alignUp16(params.encodedHeight);
    out.FrameRateExtN = 60;
    out.FrameRateExtD = 1;
    out.PicStruct = MFX_PICSTRUCT_PROGRESSIVE;
    m_vppParams.AsyncDepth = 1;
    m_vppParams.IOPattern = isInVideoMemory() ? MFX_IOPATTERN_IN_VIDEO_MEMORY | MFX_IOPATTERN_OUT_VIDEO_MEMORY
                                              : MFX_IOPATTERN_IN_SYSTEM_MEMORY | MFX_IOPATTERN_OUT_SYSTEM_MEMORY;

    // Switches off filters the SDK might otherwise apply by itself. The parameters hold pointers
    // to this list and its header, so both are members and still exist when vppInit reads them
    // after this method returns.
    m_doNotUseAlgorithms[0] = MFX_EXTBUFF_VPP_DENOISE;
    m_doNotUseAlgorithms[1] = MFX_EXTBUFF_VPP_SCENE_ANALYSIS;
    m_doNotUseAlgorithms[2] = MFX_EXTBUFF_VPP_DETAIL;
    m_doNotUseAlgorithms[3] = MFX_EXTBUFF_VPP_PROCAMP;
    m_doNotUse = mfxExtVPPDoNotUse {};
    m_doNotUse.Header.BufferId = MFX_EXTBUFF_VPP_DONOTUSE;
    m_doNotUse.Header.BufferSz = sizeof(m_doNotUse);
    // Must equal the number of list entries filled above.
    m_doNotUse.NumAlg = 4;
    m_doNotUse.AlgList = m_doNotUseAlgorithms;
    m_vppExtensions[0] = &m_doNotUse.Header;
    m_vppParams.ExtParam = m_vppExtensions;
    m_vppParams.NumExtParam = 1;
}

mfxStatus QSVEncoderImpl::allocEncodeSurfaces()
{
    mfxFrameAllocRequest request {};
    mfxStatus status = m_api.encodeQueryIOSurf(m_session.get(), &m_encodeParams, &request);
    // Positive statuses are warnings that still leave a usable request; only negative ones end the
    // setup.
    if (status < MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    // With AsyncDepth at 1, a suggestion of 3 frames becomes 4.
    request.NumFrameSuggested = static_cast<mfxU16>(request.NumFrameSuggested + m_encodeParams.AsyncDepth);
    request.Type |= requestMemoryType();
    status = m_allocator->alloc(&request, &m_encodeResponse);
    if (status != MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    fillSurfaces(&m_encodeSurfaces, m_encodeResponse, m_encodeParams.mfx.FrameInfo);
    return MFX_ERR_NONE;
}

// Creates a BGRA pool at source size for loading and an NV12 pool for converted pictures. If the
// second allocation fails, the first stays recorded in its response and closeAll frees it.
mfxStatus QSVEncoderImpl::allocVppSurfaces()
{
    mfxFrameAllocRequest encodeRequest {};
    mfxFrameAllocRequest vppRequests[2] {};
    mfxStatus status = m_api.encodeQueryIOSurf(m_session.get(), &m_encodeParams, &encodeRequest);
    if (status >= MFX_ERR_NONE)
        status = m_api.vppQueryIOSurf(m_session.get(), &m_vppParams, vppRequests);
    if (status < MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    // The converter's output surfaces are the encoder's input surfaces: one pool for both.
    encodeRequest.Type |= MFX_MEMTYPE_FROM_VPPOUT | requestMemoryType();
    // Entry 0 of vppRequests is the converter's input and entry 1 its output. Converter and
    // encoder can hold surfaces at the same time, so their needs are added: 3 and 2 give a pool of
    // 5.
    encodeRequest.NumFrameSuggested
        = static_cast<mfxU16>(encodeRequest.NumFrameSuggested + vppRequests[1].NumFrameSuggested);
    encodeRequest.Info = m_vppParams.vpp.Out;
    mfxFrameAllocRequest &vppInRequest = vppRequests[0];
    vppInRequest.Type |= requestMemoryType();
    vppInRequest.Info = m_vppParams.vpp.In;
    status = m_allocator->alloc(&vppInRequest, &m_vppInResponse);
    if (status == MFX_ERR_NONE)
        status = m_allocator->alloc(&encodeRequest, &m_encodeResponse);
    if (status != MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    fillSurfaces(&m_vppInSurfaces, m_vppInResponse, m_vppParams.vpp.In);
    fillSurfaces(&m_encodeSurfaces, m_encodeResponse, m_vppParams.vpp.Out);
    return MFX_ERR_NONE;
}

// Takes params by value because fourCC may change on the way and the later steps must see the
// final format. A failure returns with whatever was built so far still held, for closeAll or the
// destructor to release.
mfxStatus QSVEncoderImpl::init(QsvEncodeParams params, int *directFlag)
{
    mfxStatus status = initializeSession();
    if (status != MFX_ERR_NONE)
        return status;
    // From here on closeAll also closes the encoder, not just the session.
    m_sessionInitialised = true;

    setEncodeParams(params);
    status = m_api.encodeQuery(m_session.get(), &m_encodeParams, &m_encodeParams);
    // Any other result, a different warning included, counts as a refusal of BGRA input. The NV12
    // retry is judged more leniently: only a negative status fails it.
    if (status != MFX_ERR_NONE && status != MFX_WRN_INCOMPATIBLE_VIDEO_PARAM) {
        QLOG_DEBUG() << " switch to nv12";
        params.fourCC = MFX_FOURCC_NV12;
        setEncodeParams(params);
        status = m_api.encodeQuery(m_session.get(), &m_encodeParams, &m_encodeParams);
        if (status < MFX_ERR_NONE) {
            MFX_PRINT_STATUS(status);
            return status;
        }
    }

    // The flag is 1 in two cases, BGRA taken by the encoder itself and BGRA taken by the
    // converter; m_vppInUse tells them apart inside encodeDirect. With 0 the caller must supply
    // planes to encodeConverted.
    if (params.fourCC == MFX_FOURCC_RGB4) {
        *directFlag = 1;
        m_vppInUse = false;
    } else if (int(params.encodedWidth) * params.encodedHeight > VppPixelThreshold) {
        *directFlag = 1;
        m_vppInUse = true;
    } else {
        *directFlag = 0;
        m_vppInUse = false;
    }

    if (m_vppInUse) {
        setVppParams(params);
        status = m_api.vppInit(m_session.get(), &m_vppParams);
        if (status < MFX_ERR_NONE) {
            MFX_PRINT_STATUS(status);
            return status;
        }
        status = allocVppSurfaces();
    } else {
        status = allocEncodeSurfaces();
    }
    if (status != MFX_ERR_NONE)
        return status;

    // Reading the header and sizing the bitstream come after this call, because both rely on
    // values reported by the initialised encoder.
    status = m_api.encodeInit(m_session.get(), &m_encodeParams);
    if (status < MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    status = readHeader(params);
    if (status != MFX_ERR_NONE)
        return status;
    return allocBitstream();
}

mfxStatus QSVEncoderImpl::readHeader(const QsvEncodeParams &params)
{
    mfxExtCodingOptionSPSPPS parameterSets {};
    parameterSets.Header.BufferId = MFX_EXTBUFF_CODING_OPTION_SPSPPS;
    parameterSets.Header.BufferSz = sizeof(parameterSets);
    parameterSets.SPSBuffer = m_sps;
    // On input this is the room available, 100 bytes; the SDK replaces it with the length it
    // wrote. The PPS size works the same way.
    parameterSets.SPSBufSize = sizeof(m_sps);
    parameterSets.PPSBuffer = m_pps;
    parameterSets.PPSBufSize = sizeof(m_pps);
    mfxExtBuffer *extensions[1] = { &parameterSets.Header };
    mfxVideoParam readBack {};
    readBack.ExtParam = extensions;
    readBack.NumExtParam = 1;
    const mfxStatus status = m_api.encodeGetVideoParam(m_session.get(), &readBack);
    if (status < MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    // A session that reports more than it was given room for is not trusted.
    m_spsLength = std::min<mfxU16>(parameterSets.SPSBufSize, sizeof(m_sps));
    m_ppsLength = std::min<mfxU16>(parameterSets.PPSBufSize, sizeof(m_pps));
    m_encodeParams.mfx.BufferSizeInKB = readBack.mfx.BufferSizeInKB;
    m_encodeParams.mfx.BRCParamMultiplier = readBack.mfx.BRCParamMultiplier;
    const int headerBytes = m_spsLength + m_ppsLength;
    // The header is delivered whole or not at all: if either part is empty or the two do not fit,
    // *headerLength keeps its old value and the call still succeeds. An SPS of 30 bytes and a PPS
    // of 8 put the PPS at offset 30 and report 38.
    if (params.header && params.headerLength && m_spsLength && m_ppsLength
        && headerBytes <= params.headerCapacity) {
        std::memcpy(params.header, m_sps, m_spsLength);
        std::memcpy(params.header + m_spsLength, m_pps, m_ppsLength);
        *params.headerLength = headerBytes;
    }
    return MFX_ERR_NONE;
}

mfxStatus QSVEncoderImpl::allocBitstream()
{
    const mfxInfoMFX &mfx = m_encodeParams.mfx;
    // The SDK counts in units of 1000 bytes, scaled by a multiplier for which 0 means 1: a size of
    // 500 with multiplier 0 gives 500000 bytes. The upper limit below exists because MaxLength has
    // 32 bits.
    const size_t bytes = size_t(mfx.BufferSizeInKB) * std::max<mfxU16>(1, mfx.BRCParamMultiplier) * 1000;
    if (bytes == 0 || bytes > 0xFFFFFFFFu) {
        MFX_PRINT_STATUS(MFX_ERR_MEMORY_ALLOC);
        return MFX_ERR_MEMORY_ALLOC;
    }
    m_bitstreamData.assign(bytes, 0);
    m_bitstream = mfxBitstream {};
    // Points into m_bitstreamData, which must not be resized while this bitstream is in use.
    m_bitstream.Data = m_bitstreamData.data();
    m_bitstream.MaxLength = static_cast<mfxU32>(bytes);
    return MFX_ERR_NONE;
}

// Source rows are tightly packed while surface rows lie Pitch bytes apart, hence one copy per row:
// 1920 pixels are 7680 bytes whatever the pitch. B is the lowest address of a BGRA pixel and so
// marks the row start.
mfxStatus QSVEncoderImpl::loadRgbFrame(mfxFrameSurface1 *surface, const uint8_t *bgra)
{
    if (!bgra)
        return MFX_ERR_MORE_DATA;
    mfxStatus status = m_allocator->lock(surface->Data.MemId, &surface->Data);
    if (status != MFX_ERR_NONE)
        return status;
    int width = 0;
    int height = 0;
    pictureArea(*surface, &width, &height);
    const size_t rowBytes = size_t(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(surface->Data.B + size_t(row) * surface->Data.Pitch, bgra + row * rowBytes, rowBytes);
    return m_allocator->unlock(surface->Data.MemId, &surface->Data);
}

mfxStatus QSVEncoderImpl::loadYuvFrame(mfxFrameSurface1 *surface, const uint8_t *y, const uint8_t *u,
    const uint8_t *v)
{
    if (!y || !u || !v)
        return MFX_ERR_MORE_DATA;
    mfxStatus status = m_allocator->lock(surface->Data.MemId, &surface->Data);
    if (status != MFX_ERR_NONE)
        return status;
    int width = 0;
    int height = 0;
    pictureArea(*surface, &width, &height);
    const mfxFrameInfo &info = surface->Info;
    const size_t pitch = surface->Data.Pitch;
    for (int row = 0; row < height; ++row) {
        std::memcpy(surface->Data.Y + (info.CropY + row) * pitch + info.CropX, y + size_t(row) * width,
            size_t(width));
    }
    // Chroma has half the samples in both directions, but an NV12 row holds U and V in turn and is
    // as long in bytes as a luma row: width 1408 gives 704 pairs. The pitch and CropX therefore
    // apply unhalved.
    const int chromaWidth = width / 2;
    for (int row = 0; row < height / 2; ++row) {
        mfxU8 *target = surface->Data.UV + (info.CropY / 2 + row) * pitch + info.CropX;
        const uint8_t *uRow = u + size_t(row) * chromaWidth;
        const uint8_t *vRow = v + size_t(row) * chromaWidth;
        for (int i = 0; i < chromaWidth; ++i) {
            target[2 * i] = uRow[i];
            target[2 * i + 1] = vRow[i];
        }
    }
    return m_allocator->unlock(surface->Data.MemId, &surface->Data);
}

mfxStatus QSVEncoderImpl::encodeDirect(const uint8_t *bgra, uint8_t *output, int capacity, int *outputLength)
{
    if (m_vppInUse)
        return encodeThroughVpp(bgra, output, capacity, outputLength);
    const int index = getFreeSurfaceIndex(m_encodeSurfaces);
    // Running out of surfaces is reported at once as an error; there is no wait for one to come
    // free.
    if (index < 0) {
        MFX_PRINT_STATUS(MFX_ERR_MEMORY_ALLOC);
        return MFX_ERR_MEMORY_ALLOC;
    }
    const mfxStatus status = loadRgbFrame(&m_encodeSurfaces[index], bgra);
    if (status != MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    return encodeSurface(&m_encodeSurfaces[index], output, capacity, outputLength);
}

mfxStatus QSVEncoderImpl::encodeConverted(const uint8_t *y, const uint8_t *u, const uint8_t *v, uint8_t *output,
    int capacity, int *outputLength)
{
    const int index = getFreeSurfaceIndex(m_encodeSurfaces);
    if (index < 0) {
        MFX_PRINT_STATUS(MFX_ERR_MEMORY_ALLOC);
        return MFX_ERR_MEMORY_ALLOC;
    }
    const mfxStatus status = loadYuvFrame(&m_encodeSurfaces[index], y, u, v);
    if (status != MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    return encodeSurface(&m_encodeSurfaces[index], output, capacity, outputLength);
}

mfxStatus QSVEncoderImpl::encodeThroughVpp(const uint8_t *bgra, uint8_t *output, int capacity, int *outputLength)
{
    const int inIndex = getFreeSurfaceIndex(m_vppInSurfaces);
    if (inIndex < 0) {
        MFX_PRINT_STATUS(MFX_ERR_MEMORY_ALLOC);
        return MFX_ERR_MEMORY_ALLOC;
    }
    mfxStatus status = loadRgbFrame(&m_vppInSurfaces[inIndex], bgra);
    if (status != MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    // Taken from the encoder's own pool, so the converted picture can be encoded where it lies,
    // without another copy.
    const int outIndex = getFreeSurfaceIndex(m_encodeSurfaces);
    if (outIndex < 0) {
        MFX_PRINT_STATUS(MFX_ERR_MEMORY_ALLOC);
        return MFX_ERR_MEMORY_ALLOC;
    }
    mfxFrameSurface1 *converted = &m_encodeSurfaces[outIndex];
    for (;;) {
        status = m_api.vppRunFrameAsync(m_session.get(), &m_vppInSurfaces[inIndex], converted, nullptr,
            &m_vppSyncPoint);
        if (status != MFX_WRN_DEVICE_BUSY)
            break;
        sleepOneMs();
    }
    // The converter has no output yet. This counts as success, with *outputLength left unchanged.
    if (status == MFX_ERR_MORE_DATA)
        return MFX_ERR_NONE;
    if (status < MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    // There is no wait on m_vppSyncPoint: both stages run in one session, where the SDK makes the
    // encode depend on the conversion that fills its surface.
    return encodeSurface(converted, output, capacity, outputLength);
}

mfxStatus QSVEncoderImpl::encodeSurface(mfxFrameSurface1 *surface, uint8_t *output, int capacity,
    int *outputLength)
{
    // Cleared so that the loop can tell a warning that came with output from one that did not.
    // Only the latter is submitted again, with a pause if the device was busy.
    m_syncPoint = nullptr;
    mfxStatus status = m_api.encodeFrameAsync(m_session.get(), nullptr, surface, &m_bitstream, &m_syncPoint);
    while (status > MFX_ERR_NONE && !m_syncPoint) {
        if (status == MFX_WRN_DEVICE_BUSY)
            sleepOneMs();
        status = m_api.encodeFrameAsync(m_session.get(), nullptr, surface, &m_bitstream, &m_syncPoint);
    }
    if (status > MFX_ERR_NONE)
        status = MFX_ERR_NONE;
    // The encoder holding a picture back is not a failure; every other error is, so that the
    // sender can give up on this encoder.
    if (status == MFX_ERR_MORE_DATA)
        return MFX_ERR_NONE;
    if (status < MFX_ERR_NONE) {
        MFX_PRINT_STATUS(status);
        return status;
    }
    // Submitting only queues the work; the bitstream may be read once this wait has succeeded.
    status = m_api.syncOperation(m_session.get(), m_syncPoint, SyncTimeoutMs);
    if (status < MFX_ERR_NONE) {
        m_bitstream.DataLength = 0;
        m_bitstream.DataOffset = 0;
        MFX_PRINT_STATUS(status);
        return status;
    }
    return takeBitstream(output, capacity, outputLength);
}

mfxStatus QSVEncoderImpl::takeBitstream(uint8_t *output, int capacity, int *outputLength)
{
    const mfxU32 length = m_bitstream.DataLength;
    const mfxU32 offset = m_bitstream.DataOffset;
    // Reset before the checks below, so output too large for the caller is dropped and the next
    // picture starts in an empty bitstream.
    m_bitstream.DataLength = 0;
    m_bitstream.DataOffset = 0;
    if (length == 0)
        return MFX_ERR_NONE;
    // The negative capacity is ruled out before the cast, which would turn it into a huge unsigned
    // number.
    if (size_t(offset) + length > m_bitstream.MaxLength || capacity < 0 || length > mfxU32(capacity)) {
        MFX_PRINT_STATUS(MFX_ERR_NOT_ENOUGH_BUFFER);
        return MFX_ERR_NOT_ENOUGH_BUFFER;
    }
    std::memcpy(output, m_bitstream.Data + offset, length);
    *outputLength = static_cast<int>(length);
    return MFX_ERR_NONE;
}

void QSVEncoderImpl::closeAll()
{
    // Encoder and converter are closed before their surfaces are freed, since they may still hold
    // some of them.
    if (m_sessionInitialised && m_session.isOpen()) {
        m_api.encodeClose(m_session.get());
        if (m_vppInUse)
            m_api.vppClose(m_session.get());
    }
    // A null mids means that nothing was allocated for this pool. After a first closeAll the
    // allocator is gone too, so the destructor can call this again without freeing twice.
    if (m_allocator && m_encodeResponse.mids)
        m_allocator->free(&m_encodeResponse);
    if (m_allocator && m_vppInResponse.mids)
        m_allocator->free(&m_vppInResponse);
    m_encodeSurfaces.clear();
    m_vppInSurfaces.clear();
    m_bitstreamData.clear();
    m_bitstream = mfxBitstream {};
    m_sessionInitialised = false;
    m_vppInUse = false;
    m_session.close();
    // The device outlives the session bound to it, and the surfaces made on it.
    m_allocator.reset();
    m_device.reset();
}
