/*
 * Provides picture surfaces in video memory through VA-API and lets the CPU write to them. alloc
 * creates a batch and records it, with the address of a Frame serving as memory id; lock maps that
 * frame and unlock ends the mapping, while getHandle exposes the surface itself. Both free and the
 * destructor go through release, which unmaps before it destroys. The display is borrowed and must
 * stay open for as long as the allocator lives.
 */
#include "VaapiFrameAllocator.h"

#include "common_utils_windows.h"

namespace {

bool vaFormatOf(mfxU32 fourCC, unsigned *rtFormat, int *vaFourCC)
{
    switch (fourCC) {
    case MFX_FOURCC_NV12:
        *rtFormat = VA_RT_FORMAT_YUV420;
        *vaFourCC = VA_FOURCC_NV12;
        return true;
    case MFX_FOURCC_RGB4:
        // Blue, green, red, alpha in memory: VA-API names it by the 32-bit value.
        *rtFormat = VA_RT_FORMAT_RGB32;
        *vaFourCC = VA_FOURCC_ARGB;
        return true;
    default:
        return false;
    }
}

} // namespace

mfxStatus VaapiFrameAllocator::create(VADisplay display, std::unique_ptr<FrameAllocator> *allocator)
{
    // Cleared first, so a failure leaves the caller with an empty pointer instead of an older
    // allocator.
    allocator->reset();
    if (!display || !vaDisplayIsValid(display))
        return MFX_ERR_UNSUPPORTED;
    allocator->reset(new VaapiFrameAllocator(display));
    return MFX_ERR_NONE;
}

VaapiFrameAllocator::VaapiFrameAllocator(VADisplay display)
    : m_display(display)
{
}

VaapiFrameAllocator::~VaapiFrameAllocator()
{
    for (const Frames &frames : m_allocations.takeAll())
        release(frames);
}

mfxStatus VaapiFrameAllocator::alloc(mfxFrameAllocRequest *request, mfxFrameAllocResponse *response)
{
    if (!request || !response)
        return MFX_ERR_NULL_PTR;
    // System-memory frames are the session's own business.
    if (request->Type & MFX_MEMTYPE_SYSTEM_MEMORY)
        return MFX_ERR_UNSUPPORTED;
    if (request->NumFrameSuggested == 0)
        return MFX_ERR_UNKNOWN;
    unsigned rtFormat = 0;
    int vaFourCC = 0;
    if (!vaFormatOf(request->Info.FourCC, &rtFormat, &vaFourCC))
        return MFX_ERR_UNSUPPORTED;

    std::vector<VASurfaceID> surfaces(request->NumFrameSuggested, VA_INVALID_SURFACE);
    VASurfaceAttrib format {};
    format.type = VASurfaceAttribPixelFormat;
    format.flags = VA_SURFACE_ATTRIB_SETTABLE;
    format.value.type = VAGenericValueTypeInteger;
    format.value.value.i = vaFourCC;
    const VAStatus status = vaCreateSurfaces(m_display, rtFormat, request->Info.Width, request->Info.Height,
        surfaces.data(), unsigned(surfaces.size()), &format, 1);
    // response has not been touched at this point, so a failed call leaves no batch to free.
    if (status != VA_STATUS_SUCCESS) {
        MFX_PRINT_STATUS(MFX_ERR_MEMORY_ALLOC);
        return MFX_ERR_MEMORY_ALLOC;
    }
    Frames frames;
    for (VASurfaceID surface : surfaces) {
        // Each Frame has its own heap block, so its address survives the move of the vector into
        // m_allocations.
        auto frame = std::make_unique<Frame>();
        frame->surface = surface;
        frame->fourCC = request->Info.FourCC;
        frames.push_back(std::move(frame));
    }
    m_allocations.add(std::move(frames), response);
    return MFX_ERR_NONE;
}

mfxStatus VaapiFrameAllocator::lock(mfxMemId mid, mfxFrameData *data)
{
    if (!mid || !data)
        return MFX_ERR_NULL_PTR;
    auto *frame = static_cast<Frame *>(mid);
    // A frame has room for one image, so a second lock would overwrite the one that unlock still
    // has to destroy.
    if (frame->mapped)
        return MFX_ERR_LOCK_MEMORY;
    if (vaDeriveImage(m_display, frame->surface, &frame->image) != VA_STATUS_SUCCESS)
        return MFX_ERR_LOCK_MEMORY;
    void *mapped = nullptr;
    // Pitch has 16 bits in mfxFrameData: a row of 16384 BGRA pixels takes 65536 bytes and is
    // refused. The image is destroyed on this path because unlock skips frames that are not
    // mapped.
    const bool pitchFits = frame->image.pitches[0] <= 0xFFFF;
    if (!pitchFits || vaMapBuffer(m_display, frame->image.buf, &mapped) != VA_STATUS_SUCCESS) {
        vaDestroyImage(m_display, frame->image.image_id);
        return MFX_ERR_LOCK_MEMORY;
    }
    frame->mapped = true;
    auto *bytes = static_cast<mfxU8 *>(mapped);
    data->Pitch = static_cast<mfxU16>(frame->image.pitches[0]);
    if (frame->fourCC == MFX_FOURCC_NV12) {
        data->Y = bytes + frame->image.offsets[0];
        data->UV = bytes + frame->image.offsets[1];
        data->V = data->UV + 1;
    } else {
        data->B = bytes + frame->image.offsets[0];
        data->G = data->B + 1;
        data->R = data->B + 2;
        data->A = data->B + 3;
    }
    return MFX_ERR_NONE;
}

mfxStatus VaapiFrameAllocator::unlock(mfxMemId mid, mfxFrameData *data)
{
    if (!mid)
        return MFX_ERR_INVALID_HANDLE;
    auto *frame = static_cast<Frame *>(mid);
    if (frame->mapped) {
        vaUnmapBuffer(m_display, frame->image.buf);
        vaDestroyImage(m_display, frame->image.image_id);
        frame->mapped = false;
    }
    if (data) {
        data->Pitch = 0;
        // R, G and B share storage with these pointers in mfxFrameData, so they are cleared as
        // well.
        data->Y = data->U = data->V = data->A = nullptr;
    }
    return MFX_ERR_NONE;
}

// Under VA-API the SDK expects a pointer to the surface id, which here stays valid only while the
// Frame exists.
mfxStatus VaapiFrameAllocator::getHandle(mfxMemId mid, mfxHDL *handle)
{
    if (!mid || !handle)
        return MFX_ERR_INVALID_HANDLE;
    *handle = &static_cast<Frame *>(mid)->surface;
    return MFX_ERR_NONE;
}

mfxStatus VaapiFrameAllocator::free(mfxFrameAllocResponse *response)
{
    if (!response)
        return MFX_ERR_NULL_PTR;
    Frames frames;
    // Taking the batch out of m_allocations first keeps the destructor from releasing it again.
    if (!m_allocations.take(response, &frames))
        return MFX_ERR_INVALID_HANDLE;
    release(frames);
    return MFX_ERR_NONE;
}

void VaapiFrameAllocator::release(const Frames &frames)
{
    std::vector<VASurfaceID> surfaces;
    for (const auto &frame : frames) {
        // Ends a mapping that is still open; for an unmapped frame it does nothing.
        unlock(frame.get(), nullptr);
        surfaces.push_back(frame->surface);
    }
    if (!surfaces.empty())
        vaDestroySurfaces(m_display, surfaces.data(), int(surfaces.size()));
}
