#pragma once

#include <mfxvideo.h>

// A frame allocator the encoder gives its media SDK session: the table the session calls, and
// the same five calls for the encoder's own surface pools.
class FrameAllocator {
public:
    FrameAllocator();
    virtual ~FrameAllocator() = default;
    FrameAllocator(const FrameAllocator &) = delete;
    FrameAllocator &operator=(const FrameAllocator &) = delete;

    // The table for MFXVideoCORE_SetFrameAllocator; its owner handle is this object.
    mfxFrameAllocator *table() { return &m_table; }
    // Whether the frames live in video memory; the session's I/O pattern follows it.
    virtual bool isVideoMemory() const = 0;

    virtual mfxStatus alloc(mfxFrameAllocRequest *request, mfxFrameAllocResponse *response) = 0;
    virtual mfxStatus lock(mfxMemId mid, mfxFrameData *data) = 0;
    virtual mfxStatus unlock(mfxMemId mid, mfxFrameData *data) = 0;
    virtual mfxStatus getHandle(mfxMemId mid, mfxHDL *handle) = 0;
    virtual mfxStatus free(mfxFrameAllocResponse *response) = 0;

private:
    mfxFrameAllocator m_table;
};
