#include "RemoteInputService.h"

#include "QsLog.h"

ServiceRunningQuery systemServiceQuery()
{
    return [](const QString &serviceName) {
        QLOG_INFO() << "Service query unsupported here; treating" << serviceName << "as not running";
        return false;
    };
}
