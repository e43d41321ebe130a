#pragma once

#include "FrameAllocations.h"
#include "FrameAllocator.h"

#include <memory>

// The frame allocator the encoder falls back to where the device has no video memory to give:
// surfaces live in system memory, and the CPU writes pictures into them through lock and unlock
// exactly as it would into video memory.
class SystemFrameAllocator : public FrameAllocator {
public:
    bool isVideoMemory() const override { return false; }
    mfxStatus alloc(mfxFrameAllocRequest *request, mfxFrameAllocResponse *response) override;
    mfxStatus lock(mfxMemId mid, mfxFrameData *data) override;
    mfxStatus unlock(mfxMemId mid, mfxFrameData *data) override;
    mfxStatus getHandle(mfxMemId mid, mfxHDL *handle) override;
    mfxStatus free(mfxFrameAllocResponse *response) override;

    size_t liveAllocations() const { return m_allocations.size(); }

private:
    struct Frame {
        mfxU32 fourCC = 0;
        mfxU16 width = 0;
        mfxU16 height = 0;
        mfxU16 pitch = 0;
        std::unique_ptr<mfxU8[]> bytes; // left uninitialised: every picture overwrites it
    };
    FrameAllocations<Frame> m_allocations;
};
