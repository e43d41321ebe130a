/*
 * Moves each slot through Free, Filling, Waiting and Coding under one mutex; only slot numbers
 * pass through here, never the pictures. The capture calls fillable() then publish(), the coder
 * take() then done(), and a single condition variable wakes whichever stage is waiting.
 */
#include "NewestPictureQueue.h"

#include <algorithm>

int NewestPictureQueue::fillable()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The coder holds at most one slot: one of the others is always there.
    for (State wanted : { State::Filling, State::Free, State::Waiting }) {
        // Waiting is tried last, so a waiting picture is given up only while the other slot is
        // being coded.
        const auto slot = std::find(m_states.begin(), m_states.end(), wanted);
        if (slot != m_states.end()) {
            *slot = State::Filling;
            return int(slot - m_states.begin());
        }
    }
    return -1;
}

void NewestPictureQueue::publish(int slot)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Frees the older picture first, which keeps at most one slot in Waiting.
        std::replace(m_states.begin(), m_states.end(), State::Waiting, State::Free);
        m_states[size_t(slot)] = State::Waiting;
    }
    m_changed.notify_all();
}

void NewestPictureQueue::dropAndWaitIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::replace(m_states.begin(), m_states.end(), State::Waiting, State::Free);
    m_changed.wait(lock, [this] {
        // close() also ends this wait, so a slot may still be Coding on return.
        return m_closed || std::find(m_states.begin(), m_states.end(), State::Coding) == m_states.end();
    });
}

int NewestPictureQueue::take()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto waiting = m_states.end();
    m_changed.wait(lock, [this, &waiting] {
        waiting = std::find(m_states.begin(), m_states.end(), State::Waiting);
        return m_closed || waiting != m_states.end();
    });
    // Tested before the iterator is used: after close() it may be end().
    if (m_closed)
        return -1;
    *waiting = State::Coding;
    return int(waiting - m_states.begin());
}

void NewestPictureQueue::done(int slot)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states[size_t(slot)] = State::Free;
    }
    m_changed.notify_all();
}

void NewestPictureQueue::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

bool NewestPictureQueue::isClosed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
}
