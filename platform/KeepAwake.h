#pragma once

#include <memory>

namespace corvane::platform {

// While an object of this kind lives, the display neither blanks nor locks.
class KeepAwake {
public:
    virtual ~KeepAwake() = default;
};

// Never null; where the system cannot be kept awake the object does nothing (logged once).
std::unique_ptr<KeepAwake> keepDisplayAwake();

} // namespace corvane::platform
