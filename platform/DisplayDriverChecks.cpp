#include "DisplayDriverChecks.h"

#include "ServiceManager.h"

#include <QDebug>
#include <QString>

#include <cstring>
#include <vector>

namespace corvane::platform {

namespace {

// The first system version whose display driver model lets a driver add a monitor.
constexpr unsigned kExtendScreenMajor = 10;
constexpr unsigned kExtendScreenBuild = 15063;
// Room for the USB class report: a few hundred devices.
constexpr std::size_t kReportBytes = 10000;

} // namespace

bool isWindows10Build15063OrLater(unsigned major, unsigned /*minor*/, unsigned build)
{
    return major == kExtendScreenMajor && (build & 0xFFFFu) >= kExtendScreenBuild;
}

bool isRemoteServiceInstalled()
{
    return queryServiceState(QString::fromLatin1(kRemoteInputServiceName)) != ServiceState::NotInstalled;
}

bool isVirtualMonitorPresent()
{
    std::vector<char> report(kReportBytes, '\0');
    queryDeviceClassInfo(int(DeviceClass::Usb), 0, -1, report.data(), report.size());
    qDebug() << "deviceInfo = " << QString::fromLocal8Bit(report.data());
    return std::strstr(report.data(), kVirtualMonitorDeviceName) != nullptr;
}

bool isDriverInstallNeeded(const DriverChecks &checks)
{
    if (!checks.remoteServiceInstalled())
        return true;
    if (!checks.extendScreenSupported())
        return false;
    return !checks.virtualMonitorPresent();
}

} // namespace corvane::platform
