#pragma once

#include <atomic>

// Process-wide switch of the reverse-input path: true at start; only the local control API
// turns it off, and while it is off every message from the receiver is dropped.
inline std::atomic<bool> gTouchAble { true };
