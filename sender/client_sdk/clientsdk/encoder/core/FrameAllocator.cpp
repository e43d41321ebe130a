/*
 * Bridges the media SDK's C callback table to virtual methods. Each entry is a captureless lambda
 * that turns the handle back into the object and forwards the call, so a derived allocator only
 * overrides the methods.
 */
#include "FrameAllocator.h"

#include <cstring>

namespace {

FrameAllocator *owner(mfxHDL pthis)
{
    return static_cast<FrameAllocator *>(pthis);
}

} // namespace

FrameAllocator::FrameAllocator()
{
    std::memset(&m_table, 0, sizeof(m_table));
    // The session passes this address back with every call, so the object must outlive the
    // session's use of the table.
    m_table.pthis = this;
    m_table.Alloc = [](mfxHDL pthis, mfxFrameAllocRequest *request, mfxFrameAllocResponse *response) {
        return owner(pthis)->alloc(request, response);
    };
    m_table.Lock = [](mfxHDL pthis, mfxMemId mid, mfxFrameData *data) { return owner(pthis)->lock(mid, data); };
    m_table.Unlock = [](mfxHDL pthis, mfxMemId mid, mfxFrameData *data) { return owner(pthis)->unlock(mid, data); };
    m_table.GetHDL = [](mfxHDL pthis, mfxMemId mid, mfxHDL *handle) { return owner(pthis)->getHandle(mid, handle); };
    m_table.Free = [](mfxHDL pthis, mfxFrameAllocResponse *response) { return owner(pthis)->free(response); };
}
