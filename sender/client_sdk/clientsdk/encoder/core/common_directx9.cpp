/*
 * Hands out frames in ordinary heap memory and exposes them to the media session through opaque
 * memory ids. alloc derives one buffer size from the requested format and dimensions, then
 * registers the batch with m_allocations; free looks the batch up again by its response. In
 * between, lock turns a memory id back into a Frame and fills in the plane pointers, and unlock
 * clears them. Locking moves no pixel data.
 */
#include "common_directx9.h"

#include "common_utils_windows.h"

#include <cstring>

mfxStatus SystemFrameAllocator::alloc(mfxFrameAllocRequest *request, mfxFrameAllocResponse *response)
{
    if (!request || !response) {
        MFX_PRINT_STATUS(MFX_ERR_NULL_PTR);
        return MFX_ERR_NULL_PTR;
    }
    // Frames the session wants in video memory are its own business: it falls back to its
    // internal allocator when we refuse them.
    if (!(request->Type & MFX_MEMTYPE_SYSTEM_MEMORY))
        return MFX_ERR_UNSUPPORTED;
    if (request->NumFrameSuggested == 0)
        return MFX_ERR_UNKNOWN;
    const mfxU32 fourCC = request->Info.FourCC;
    // Both dimensions are rounded up to a multiple of 16, so 1920 x 1080 is stored as 1920 x 1088.
    const mfxU16 width = alignUp16(request->Info.Width);
    const mfxU16 height = alignUp16(request->Info.Height);
    size_t frameBytes = 0;
    mfxU16 pitch = 0;
    if (fourCC == MFX_FOURCC_NV12) {
        pitch = width;
        // A full-size luma plane plus a half-height interleaved chroma plane: 1920 x 1088 x 3 / 2
        // = 3133440 bytes.
        frameBytes = size_t(pitch) * height * 3 / 2;
    } else if (fourCC == MFX_FOURCC_RGB4) {
        // The pitch has to fit 16 bits: the widest aligned picture that passes is 16368 pixels,
        // with a pitch of 65472.
        if (width > 0xFFFF / 4)
            return MFX_ERR_UNSUPPORTED;
        pitch = static_cast<mfxU16>(width * 4);
        frameBytes = size_t(pitch) * height;
    } else {
        return MFX_ERR_UNSUPPORTED;
    }

    FrameAllocations<Frame>::Frames frames;
    for (int i = 0; i < request->NumFrameSuggested; ++i) {
        auto frame = std::make_unique<Frame>();
        frame->fourCC = fourCC;
        frame->width = width;
        frame->height = height;
        frame->pitch = pitch;
        frame->bytes.reset(new mfxU8[frameBytes]);
        frames.push_back(std::move(frame));
    }
    m_allocations.add(std::move(frames), response);
    return MFX_ERR_NONE;
}

mfxStatus SystemFrameAllocator::lock(mfxMemId mid, mfxFrameData *data)
{
    if (!mid || !data)
        return MFX_ERR_NULL_PTR;
    auto *frame = static_cast<Frame *>(mid);
    mfxU8 *bytes = frame->bytes.get();
    data->Pitch = frame->pitch;
    if (frame->fourCC == MFX_FOURCC_NV12) {
        data->Y = bytes;
        // Chroma begins after pitch x padded height bytes of luma, the same layout alloc sized the
        // buffer for.
        data->UV = bytes + size_t(frame->pitch) * frame->height;
        data->V = data->UV + 1;
    } else {
        data->B = bytes;
        data->G = bytes + 1;
        data->R = bytes + 2;
        data->A = bytes + 3;
    }
    return MFX_ERR_NONE;
}

mfxStatus SystemFrameAllocator::unlock(mfxMemId mid, mfxFrameData *data)
{
    if (!mid)
        return MFX_ERR_INVALID_HANDLE;
    if (data) {
        data->Pitch = 0;
        // Y, U and V share storage with R, G and B in mfxFrameData, so this clears the pointers of
        // either format.
        data->Y = data->U = data->V = data->A = nullptr;
    }
    return MFX_ERR_NONE;
}

mfxStatus SystemFrameAllocator::getHandle(mfxMemId, mfxHDL *handle)
{
    if (!handle)
        return MFX_ERR_INVALID_HANDLE;
    // System memory has no native handle to give.
    return MFX_ERR_UNSUPPORTED;
}

mfxStatus SystemFrameAllocator::free(mfxFrameAllocResponse *response)
{
    if (!response)
        return MFX_ERR_NULL_PTR;
    FrameAllocations<Frame>::Frames frames;
    return m_allocations.take(response, &frames) ? MFX_ERR_NONE : MFX_ERR_INVALID_HANDLE;
}
