/*
 * Answers from the platform's service manager; only the Running state gives true.
 */
#include "RemoteInputService.h"

#include "ServiceManager.h"

ServiceRunningQuery systemServiceQuery()
{
    return [](const QString &serviceName) {
        return corvane::platform::queryServiceState(serviceName) == corvane::platform::ServiceState::Running;
    };
}
