#pragma once

#include <functional>
#include <memory>

namespace corvane::platform {

// A passive watch over the pointer buttons of the whole desktop: it sees the presses meant
// for any window, its own or another program's, without grabbing the pointer or taking a
// press away from its target. Use from the thread that opened it.
class GlobalButtonWatcher {
public:
    virtual ~GlobalButtonWatcher() = default;
    // Null when the desktop offers no such watch (no display, no raw button events).
    static std::unique_ptr<GlobalButtonWatcher> open();

    // Becomes readable when presses may be waiting.
    virtual int socketDescriptor() const = 0;
    // Takes what arrived and calls onLeftPress with the pointer's desktop position at the
    // time of reading, once per press of the left button; other buttons and releases are
    // skipped.
    virtual void readPresses(const std::function<void(int x, int y)> &onLeftPress) = 0;
};

} // namespace corvane::platform
