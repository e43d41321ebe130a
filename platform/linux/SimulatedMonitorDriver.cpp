/*
 * Imitates a virtual monitor driver in memory: handles send it control codes and wait for
 * pictures, which arrive in a named shared section with a short notice describing them. The
 * monitor must be plugged in, become visible after a delay and be activated by extend() before
 * devices() lists it, though pictures can be waited for as soon as it is plugged in. One mutex
 * guards the changing state, and m_changed wakes waiting threads when a picture, a notice, an
 * unplug or a cancel comes in. Tests can push pictures, inject odd notices and read counters.
 */
#include "SimulatedMonitorDriver.h"

#include <algorithm>
#include <cstring>

namespace corvane::platform {

namespace {

std::mutex g_installMutex;
std::shared_ptr<SimulatedMonitorDriver> g_installed;

constexpr unsigned NoticePictureReady = 0x01;
constexpr unsigned NoticeAcknowledge = 0x04;
constexpr unsigned NoticeNewFormat = 0x20;

// The driver's pictures are rows of whole 16-pixel groups.
int pitchFor(int width)
{
    // Rounds the width up to a multiple of 16, then takes four bytes per pixel: 1366 becomes 1376
    // pixels, or 5504 bytes.
    return ((width + 15) & ~15) * 4;
}

// Writes the lowest byte first whatever the host's byte order, so 0x25 is stored as 25 00 00 00.
void putU32(unsigned char *at, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Paints a test pattern in which each pixel tells its picture number, column and row, each modulo
// 256, so consecutive pictures differ and a shifted row shows.
void paintPlain(unsigned char *pixels, int width, int height, int pitch, int picture)
{
    for (int row = 0; row < height; ++row) {
        unsigned char *pixel = pixels + std::size_t(row) * pitch;
        for (int column = 0; column < width; ++column, pixel += 4) {
            pixel[0] = static_cast<unsigned char>(picture);
            pixel[1] = static_cast<unsigned char>(column);
            pixel[2] = static_cast<unsigned char>(row);
            pixel[3] = 0xFF;
        }
    }
}

} // namespace

// Fits a pushed picture to the monitor without scaling: what is too large is cut off at the right
// and bottom, and what is not covered stays zero.
void SimulatedMonitorDriver::paintPushed(const PushedPicture &picture, unsigned char *pixels, int width, int height,
    int pitch)
{
    for (int row = 0; row < height; ++row) {
        unsigned char *target = pixels + std::size_t(row) * pitch;
        std::memset(target, 0, std::size_t(width) * 4);
        if (row < picture.height)
            std::memcpy(target, picture.pixels.data() + std::size_t(row) * picture.width * 4,
                std::size_t(std::min(width, picture.width)) * 4);
    }
}

class SimulatedMonitorDriver::Handle : public VirtualDisplayDriverHandle {
public:
    explicit Handle(std::shared_ptr<SimulatedMonitorDriver> driver)
        : m_driver(std::move(driver))
    {
    }
    ~Handle() override { m_driver->closed(); }

    bool control(unsigned code, void *, std::size_t) override { return m_driver->control(code); }
    WaitResult waitingControl(unsigned code, void *output, std::size_t outputBytes) override
    {
        // A buffer shorter than NoticeBytes is refused here, because writeNotice() clears that
        // many bytes without a check of its own.
        if (code != WaitImageCode || !output || outputBytes < NoticeBytes)
            return WaitResult::Failed;
        return m_driver->waitForPicture(this, static_cast<unsigned char *>(output));
    }
    void cancelWaiting() override { m_driver->cancel(this); }

    // Guarded by the driver's mutex.
    bool waiting = false;
    bool cancelled = false;

private:
    // Keeps the driver alive while a handle is open, even after uninstall() or a new install() has
    // dropped it.
    std::shared_ptr<SimulatedMonitorDriver> m_driver;
};

SimulatedMonitorDriver::SimulatedMonitorDriver(const Options &options)
    : m_options(options)
    , m_width(options.width)
    , m_height(options.height)
{
}

std::shared_ptr<SimulatedMonitorDriver> SimulatedMonitorDriver::install(const Options &options)
{
    std::lock_guard<std::mutex> lock(g_installMutex);
    // Replaces an earlier driver for later installed() calls; handles already open stay with the
    // old one.
    g_installed = std::make_shared<SimulatedMonitorDriver>(options);
    return g_installed;
}

void SimulatedMonitorDriver::uninstall()
{
    std::lock_guard<std::mutex> lock(g_installMutex);
    g_installed.reset();
}

std::shared_ptr<SimulatedMonitorDriver> SimulatedMonitorDriver::installed()
{
    std::lock_guard<std::mutex> lock(g_installMutex);
    return g_installed;
}

void SimulatedMonitorDriver::pushPicture(const unsigned char *pixels, int width, int height, int strideBytes)
{
    auto pushed = std::make_unique<PushedPicture>();
    pushed->width = width;
    pushed->height = height;
    // The copy is packed without row padding and made before the lock is taken, so the caller may
    // reuse its buffer on return and waiters are not held up.
    pushed->pixels.resize(std::size_t(width) * height * 4);
    for (int row = 0; row < height; ++row)
        std::memcpy(pushed->pixels.data() + std::size_t(row) * width * 4, pixels + std::size_t(row) * strideBytes,
            std::size_t(width) * 4);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the latest picture is kept: a second push before delivery replaces the first.
    m_pushed = std::move(pushed);
    m_changed.notify_all();
}

void SimulatedMonitorDriver::injectNotice(unsigned flags, int width, int height, int pitch, std::size_t sectionBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_injected = std::make_unique<InjectedNotice>(InjectedNotice { flags, width, height, pitch, sectionBytes });
    m_changed.notify_all();
}

bool SimulatedMonitorDriver::isPluggedIn() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pluggedIn;
}

bool SimulatedMonitorDriver::isPathActive() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pathActive;
}

int SimulatedMonitorDriver::openHandles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openHandles;
}

int SimulatedMonitorDriver::acknowledgements() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_acknowledgements;
}

int SimulatedMonitorDriver::picturesDelivered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pictures;
}

bool SimulatedMonitorDriver::isWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiters > 0;
}

int SimulatedMonitorDriver::closesDuringWait() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closesDuringWait;
}

std::unique_ptr<VirtualDisplayDriverHandle> SimulatedMonitorDriver::open()
{
    if (m_options.openFails)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_openHandles;
    return std::make_unique<Handle>(shared_from_this());
}

void SimulatedMonitorDriver::closed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts closes that happen while any handle of this driver is waiting, not just the one being
    // closed.
    if (m_waiters > 0)
        ++m_closesDuringWait;
    // Closing the last handle takes the monitor away, as unplugging it would.
    if (--m_openHandles == 0) {
        m_pluggedIn = false;
        m_pathActive = false;
        m_section.reset();
    }
}

bool SimulatedMonitorDriver::control(unsigned code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (code) {
    case PlugInCode:
        // Plugging in again while plugged in changes nothing; above all, it does not restart the
        // visibility delay.
        if (!m_pluggedIn) {
            m_pluggedIn = true;
            m_pathActive = false;
            m_formatChanged = true;
            m_plugInTime = std::chrono::steady_clock::now();
        }
        return true;
    case AcknowledgeCode:
        ++m_acknowledgements;
        return true;
    case PlugOutCode:
        m_pluggedIn = false;
        m_pathActive = false;
        m_section.reset();
        // Wakes the waiting threads, which then find the monitor gone and return Failed.
        m_changed.notify_all();
        return true;
    default:
        return false;
    }
}

// The caller must hold m_mutex, as the name's ending says; taking it here again would deadlock.
bool SimulatedMonitorDriver::isVisibleLocked() const
{
    return m_pluggedIn
        && std::chrono::steady_clock::now() - m_plugInTime >= std::chrono::milliseconds(m_options.plugInDelayMs);
}

// Fields sit at offsets 0, 8, 12 and 16; the rest of the notice, bytes 4 to 7 included, stays
// zero.
void SimulatedMonitorDriver::writeNotice(unsigned char *notice, unsigned flags, int width, int height, int pitch) const
{
    std::memset(notice, 0, NoticeBytes);
    putU32(notice, flags);
    putU32(notice + 8, unsigned(width));
    putU32(notice + 12, unsigned(height));
    putU32(notice + 16, unsigned(pitch));
}

VirtualDisplayDriverHandle::WaitResult SimulatedMonitorDriver::waitForPicture(Handle *handle, unsigned char *notice)
{
    using WaitResult = VirtualDisplayDriverHandle::WaitResult;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_pluggedIn)
        return WaitResult::Failed;
    handle->waiting = true;
    // Clears what an earlier wait left behind, so a cancel ends only the wait it interrupted.
    handle->cancelled = false;
    ++m_waiters;
    // Evaluated with the lock held, also before sleeping, so a picture pushed earlier is delivered
    // at once.
    const auto ready = [&] { return handle->cancelled || !m_pluggedIn || m_injected || m_pushed; };
    if (m_options.pushedPicturesOnly)
        m_changed.wait(lock, ready);
    else
        m_changed.wait_until(lock, m_lastPicture + std::chrono::milliseconds(m_options.frameIntervalMs), ready);
    handle->waiting = false;
    --m_waiters;
    // Cancellation is tested before unplugging, so a wait hit by both reports Cancelled. Neither
    // outcome counts as a picture.
    if (handle->cancelled)
        return WaitResult::Cancelled;
    if (!m_pluggedIn)
        return WaitResult::Failed;
    m_lastPicture = std::chrono::steady_clock::now();
    ++m_pictures;

    // An injected notice goes before a pushed picture, which stays queued for the next wait.
    if (m_injected) {
        const InjectedNotice injected = *m_injected;
        m_injected.reset();
        // The old section must go before the new one is made: its destructor removes the shared
        // name, and a plain assignment would destroy it last and take the new section's name away.
        m_section.reset();
        m_section = SharedSection::create(SectionName, injected.sectionBytes);
        // There is no section when the injected size is zero or creation fails; the notice is
        // delivered all the same.
        if (m_section)
            std::memset(m_section->writableData(), 0x5A, m_section->size());
        writeNotice(notice, injected.flags, injected.width, injected.height, injected.pitch);
        // Makes the next ordinary picture build a section of the proper size again.
        m_formatChanged = true;
        return WaitResult::Done;
    }

    const int pitch = pitchFor(m_width);
    unsigned flags = NoticePictureReady | NoticeAcknowledge;
    if (m_formatChanged || !m_section) {
        m_section.reset();
        m_section = SharedSection::create(SectionName, std::size_t(pitch) * m_height);
        // m_formatChanged and a pushed picture are left as they are, so the next wait tries both
        // again.
        if (!m_section)
            return WaitResult::Failed;
        flags |= NoticeNewFormat;
        m_formatChanged = false;
    }
    if (m_pushed) {
        paintPushed(*m_pushed, m_section->writableData(), m_width, m_height, pitch);
        m_pushed.reset();
    } else {
        paintPlain(m_section->writableData(), m_width, m_height, pitch, m_pictures);
    }
    // Pitch 0: the client derives it from the width, as the driver's default layout.
    writeNotice(notice, flags, m_width, m_height, 0);
    return WaitResult::Done;
}

void SimulatedMonitorDriver::cancel(Handle *handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A cancel with no wait in progress has no effect and is not remembered.
    if (handle->waiting) {
        handle->cancelled = true;
        m_changed.notify_all();
    }
}

bool SimulatedMonitorDriver::queryPaths(std::vector<DisplayPathInfo> *paths) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A plugged-in monitor shows up here before its path is active, while devices() lists it only
    // afterwards.
    if (isVisibleLocked())
        paths->push_back(DisplayPathInfo { FriendlyName, m_pathActive });
    return true;
}

std::vector<DisplayDeviceInfo> SimulatedMonitorDriver::devices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<DisplayDeviceInfo> list = m_options.ordinaryMonitors;
    // The monitor is placed to the right of the primary one, at x = primaryWidth and y = 0.
    if (isVisibleLocked() && m_pathActive)
        list.push_back(DisplayDeviceInfo { DeviceName, DeviceString, m_width, m_height, m_options.primaryWidth, 0 });
    return list;
}

DisplayChangeResult SimulatedMonitorDriver::changeMode(const std::string &deviceName, int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (deviceName != DeviceName || !m_pathActive)
        return DisplayChangeFailed;
    if (width < 64 || height < 64 || width > 8192 || height > 8192)
        return DisplayChangeBadMode;
    // Asking for the current size succeeds without a new section. A real change takes effect with
    // the next picture, whose notice then carries NoticeNewFormat.
    if (width != m_width || height != m_height) {
        m_width = width;
        m_height = height;
        m_formatChanged = true;
    }
    return DisplayChangeSuccessful;
}

bool SimulatedMonitorDriver::extend()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Before the plug-in delay is over this activates nothing yet still returns true, so callers
    // have to check the path and call again.
    if (isVisibleLocked())
        m_pathActive = true;
    return true;
}

} // namespace corvane::platform
