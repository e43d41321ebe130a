#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace corvane::platform {

// One open handle on a virtual display driver's device interface.
class VirtualDisplayDriverHandle {
public:
    enum class WaitResult { Done, Failed, Cancelled };

    virtual ~VirtualDisplayDriverHandle() = default;
    // A request the driver answers at once; false when it refused it.
    virtual bool control(unsigned code, void *output, std::size_t outputBytes) = 0;
    // A request the driver answers later (a new picture); blocks until it does, fails, or
    // cancelWaiting() ends it.
    virtual WaitResult waitingControl(unsigned code, void *output, std::size_t outputBytes) = 0;
    // Ends a waitingControl in progress on another thread; safe from any thread.
    virtual void cancelWaiting() = 0;
};

enum class DriverOpenResult { NotPresent, OpenFailed, Opened };

// Opens the first present device interface of the class. Linux has no virtual display driver:
// only the simulated one answers, when a process has installed it.
DriverOpenResult openVirtualDisplayDriver(const std::string &interfaceClass,
    std::unique_ptr<VirtualDisplayDriverHandle> *handle);

} // namespace corvane::platform
