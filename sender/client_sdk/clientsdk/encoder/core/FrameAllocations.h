#pragma once

#include <mfxvideo.h>

#include <map>
#include <memory>
#include <vector>

// The frames of an allocator's live allocations. Each allocation is known by the id array
// handed out in its response, which is what the session gives back to free it.
template <typename Frame> class FrameAllocations {
public:
    using Frames = std::vector<std::unique_ptr<Frame>>;

    // Hands the frames out as the response's ids.
    void add(Frames frames, mfxFrameAllocResponse *response)
    {
        Allocation allocation;
        for (const auto &frame : frames)
            allocation.ids.push_back(frame.get());
        allocation.frames = std::move(frames);
        mfxMemId *ids = allocation.ids.data();
        response->mids = ids;
        response->NumFrameActual = static_cast<mfxU16>(allocation.frames.size());
        m_allocations.emplace(ids, std::move(allocation));
    }
    // Takes the response's frames out; false when the response is not one of these.
    bool take(mfxFrameAllocResponse *response, Frames *frames)
    {
        auto found = m_allocations.find(response->mids);
        if (found == m_allocations.end())
            return false;
        *frames = std::move(found->second.frames);
        m_allocations.erase(found);
        response->mids = nullptr;
        response->NumFrameActual = 0;
        return true;
    }
    // Takes every allocation's frames out.
    std::vector<Frames> takeAll()
    {
        std::vector<Frames> all;
        for (auto &entry : m_allocations)
            all.push_back(std::move(entry.second.frames));
        m_allocations.clear();
        return all;
    }
    size_t size() const { return m_allocations.size(); }

private:
    struct Allocation {
        Frames frames;
        std::vector<mfxMemId> ids;
    };
    std::map<mfxMemId *, Allocation> m_allocations;
};
