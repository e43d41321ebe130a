#include "MonitorDriverApi.h"

#include "DisplayConfiguration.h"
#include "SharedSection.h"
#include "VirtualDisplayDriver.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

using corvane::platform::VirtualDisplayDriverHandle;

namespace {

const char *const DriverInterfaceClass = "{6BECE1F8-DD56-48ED-864A-978523ADF9CC}";
const char *const PictureSectionName = "Global\\{E41DE636-99CE-479D-9240-F0E11C65E02C}";

constexpr unsigned PlugInRequest = 0x222404;
constexpr unsigned WaitPictureRequest = 0x222408;
constexpr unsigned AcknowledgeRequest = 0x22240C;
constexpr unsigned PlugOutRequest = 0x222410;

constexpr unsigned NoticePictureReady = 0x01;
constexpr unsigned NoticeWantsAcknowledge = 0x04;
constexpr unsigned NoticeNewFormat = 0x20;
constexpr std::size_t NoticeBytes = 44;

struct MonitorImageNotice {
    unsigned flags = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

unsigned readU32(const unsigned char *at)
{
    return unsigned(at[0]) | unsigned(at[1]) << 8 | unsigned(at[2]) << 16 | unsigned(at[3]) << 24;
}

MonitorImageNotice parseNotice(const unsigned char *bytes)
{
    MonitorImageNotice notice;
    notice.flags = readU32(bytes);
    notice.width = int(readU32(bytes + 8));
    notice.height = int(readU32(bytes + 12));
    notice.pitch = int(readU32(bytes + 16));
    return notice;
}

} // namespace

struct MonitorDevice {
    std::unique_ptr<VirtualDisplayDriverHandle> handle;
    MonitorImageInfo info {};
    std::unique_ptr<corvane::platform::SharedSection> section;
    std::mutex lock;
};

namespace {

void clearPicture(MonitorDevice *device)
{
    device->info = MonitorImageInfo {};
    device->section.reset();
}

// Maps the driver's section anew for the notice's picture format. The driver's numbers are
// checked against the mapped size before anyone copies from it.
bool openPictureSection(MonitorDevice *device, const MonitorImageNotice &notice)
{
    clearPicture(device);
    std::unique_ptr<corvane::platform::SharedSection> section
        = corvane::platform::SharedSection::openReadOnly(PictureSectionName);
    if (!section)
        return false;
    const int64_t width = notice.width;
    const int64_t height = notice.height;
    const int64_t pitch = notice.pitch != 0 ? notice.pitch : ((width + 15) & ~int64_t(15)) * 4;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || pitch < width * 4 || pitch > width * 64)
        return false;
    if (pitch * (height - 1) + width * 4 > int64_t(section->size()))
        return false;
    device->section = std::move(section);
    device->info.width = int(width);
    device->info.height = int(height);
    device->info.pitch = int(pitch);
    device->info.pixels = device->section->data();
    return true;
}

} // namespace

bool scanVirtualMonitorPath(bool *found, bool *active)
{
    *found = false;
    *active = false;
    std::vector<corvane::platform::DisplayPathInfo> paths;
    if (!corvane::platform::queryDisplayPaths(&paths))
        return false;
    for (const auto &path : paths) {
        const QString name = QString::fromStdString(path.monitorFriendlyName);
        if (name.compare(QLatin1String("KORMALT"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Plovex"), Qt::CaseInsensitive) == 0) {
            *found = true;
            *active = path.active;
            break;
        }
    }
    return true;
}

extern "C" {

int isMonitorDriverReady()
{
    MonitorDevice *device = CreateMonitorDevice();
    if (!device)
        return 0;
    DestroyMonitorDevice(device);
    return 1;
}

MonitorDevice *CreateMonitorDevice()
{
    std::unique_ptr<VirtualDisplayDriverHandle> handle;
    if (corvane::platform::openVirtualDisplayDriver(DriverInterfaceClass, &handle)
        == corvane::platform::DriverOpenResult::NotPresent)
        return nullptr;
    // An interface that cannot be opened still gives a device; plugging it in then fails.
    auto *device = new MonitorDevice;
    device->handle = std::move(handle);
    return device;
}

int PlugInMonitor(MonitorDevice *device)
{
    if (!device)
        return 3;
    {
        std::lock_guard<std::mutex> lock(device->lock);
        if (!device->handle || !device->handle->control(PlugInRequest, nullptr, 0))
            return 1;
    }
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QThread::msleep(50);
        bool found = false;
        bool active = false;
        if (!scanVirtualMonitorPath(&found, &active))
            return 1;
        if (found)
            return 0;
        if (timer.elapsed() >= MonitorPlugInTimeoutMs)
            return 1;
    }
}

int PlugOutMonitor(MonitorDevice *device)
{
    if (!device)
        return 3;
    std::lock_guard<std::mutex> lock(device->lock);
    return device->handle && device->handle->control(PlugOutRequest, nullptr, 0) ? 0 : 1;
}

int WaitforMonitorImage(MonitorDevice *device, MonitorImageInfo *info)
{
    if (!device || !info)
        return 3;
    bool found = false;
    bool active = false;
    if (scanVirtualMonitorPath(&found, &active) && !(found && active))
        return 2;
    if (!device->handle)
        return 1;

    unsigned char noticeBytes[NoticeBytes] = {};
    {
        std::lock_guard<std::mutex> lock(device->lock);
        const auto result = device->handle->waitingControl(WaitPictureRequest, noticeBytes, sizeof(noticeBytes));
        if (result == VirtualDisplayDriverHandle::WaitResult::Cancelled)
            return 4;
        if (result != VirtualDisplayDriverHandle::WaitResult::Done)
            return 1;
    }
    const MonitorImageNotice notice = parseNotice(noticeBytes);
    if (notice.flags & NoticePictureReady) {
        if (((notice.flags & NoticeNewFormat) || !device->section) && !openPictureSection(device, notice))
            return 1;
        if (notice.flags & NoticeWantsAcknowledge) {
            std::lock_guard<std::mutex> lock(device->lock);
            if (!device->handle->control(AcknowledgeRequest, nullptr, 0))
                return 1;
        }
    }
    *info = device->info;
    return info->pixels ? 0 : 2;
}

int CancelWaitMonitorImage(MonitorDevice *device)
{
    if (!device)
        return 3;
    if (device->handle)
        device->handle->cancelWaiting();
    return 0;
}

int DestroyMonitorDevice(MonitorDevice *device)
{
    if (!device)
        return 3;
    if (device->handle)
        device->handle->cancelWaiting();
    clearPicture(device);
    device->handle.reset();
    delete device;
    return 0;
}
}
