#pragma once

#include <QString>

namespace corvane::platform {

enum class ServiceState { NotInstalled, Stopped, Running };

// Asks the system's service manager about a service by name. Where there is no service
// manager to ask, or it does not know the service, the answer is NotInstalled.
ServiceState queryServiceState(const QString &serviceName);

} // namespace corvane::platform
