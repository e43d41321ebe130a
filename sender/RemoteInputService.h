#pragma once

#include <QString>

#include <functional>

// Asks whether a local service runs (true in any state but stopped). Reverse input asks it
// once per run about the remote-input service.
using ServiceRunningQuery = std::function<bool(const QString &serviceName)>;

// The system's service manager; a service it does not know counts as not running.
ServiceRunningQuery systemServiceQuery();
