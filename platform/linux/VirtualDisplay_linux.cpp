#include "VirtualDisplayDriver.h"
#include "linux/SimulatedMonitorDriver.h"

// The virtual display driver exists on Linux only as the simulated driver, in a process that
// installed it; without it there is no such device.

namespace corvane::platform {

DriverOpenResult openVirtualDisplayDriver(const std::string &interfaceClass,
    std::unique_ptr<VirtualDisplayDriverHandle> *handle)
{
    handle->reset();
    const auto driver = SimulatedMonitorDriver::installed();
    if (!driver || interfaceClass != SimulatedMonitorDriver::InterfaceClass)
        return DriverOpenResult::NotPresent;
    *handle = driver->open();
    return *handle ? DriverOpenResult::Opened : DriverOpenResult::OpenFailed;
}

} // namespace corvane::platform
