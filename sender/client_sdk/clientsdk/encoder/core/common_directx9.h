#pragma once

#include <mfxvideo.h>

#include <map>
#include <memory>
#include <vector>

// The frame allocator the encoder gives the session: surfaces live in system memory here, the
// CPU writes pictures into them through lock and unlock exactly as it would into video memory.
class SystemFrameAllocator {
public:
    SystemFrameAllocator();
    SystemFrameAllocator(const SystemFrameAllocator &) = delete;
    SystemFrameAllocator &operator=(const SystemFrameAllocator &) = delete;

    // The table for MFXVideoCORE_SetFrameAllocator; its owner handle is this object.
    mfxFrameAllocator *table() { return &m_table; }

    mfxStatus alloc(mfxFrameAllocRequest *request, mfxFrameAllocResponse *response);
    mfxStatus lock(mfxMemId mid, mfxFrameData *data);
    mfxStatus unlock(mfxMemId mid, mfxFrameData *data);
    mfxStatus getHandle(mfxMemId mid, mfxHDL *handle);
    mfxStatus free(mfxFrameAllocResponse *response);

    size_t liveAllocations() const { return m_allocations.size(); }

private:
    struct Frame {
        mfxU32 fourCC = 0;
        mfxU16 width = 0;
        mfxU16 height = 0;
        mfxU16 pitch = 0;
        std::unique_ptr<mfxU8[]> bytes; // left uninitialised: every picture overwrites it
    };
    struct Allocation {
        std::vector<std::unique_ptr<Frame>> frames;
        std::vector<mfxMemId> ids;
    };

    mfxFrameAllocator m_table;
    // Keyed by the id array handed out in the response, as the session gives it back to free.
    std::map<mfxMemId *, Allocation> m_allocations;
};
