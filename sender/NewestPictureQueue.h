#pragma once

#include <array>
#include <condition_variable>
#include <mutex>

// Hands pictures from the capture stage to the coding stage with at most one picture
// waiting between them: a newer picture replaces a waiting one that the coder has not taken
// yet, so the coder always gets the newest picture and the capture never waits for the
// coder. Pictures are the two slots 0 and 1 of an array the caller owns: while the coder
// holds one, the capture fills the other, taking it back from the queue when a picture
// waits there (that picture would be replaced anyway).
class NewestPictureQueue {
public:
    static constexpr int kSlots = 2;

    // Capture stage: the slot to fill: a free one, else the waiting picture's.
    int fillable();
    // Capture stage: the filled slot becomes the waiting picture.
    void publish(int slot);
    // Capture stage: drops the waiting picture and returns once the coder holds none, so
    // that the coder and its pictures can be replaced; returns at once after close().
    void dropAndWaitIdle();

    // Coding stage: the waiting picture, waiting for one if needed; -1 once closed, even
    // with a picture waiting.
    int take();
    // Coding stage: the taken slot is free again.
    void done(int slot);

    // Either stage: ends the hand-over for good and wakes the other stage.
    void close();
    bool isClosed() const;

private:
    enum class State { Free, Filling, Waiting, Coding };

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::array<State, kSlots> m_states { State::Free, State::Free };
    bool m_closed = false;
};
