#pragma once

#include "DisplayConfiguration.h"
#include "SharedSection.h"
#include "VirtualDisplayDriver.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::platform {

// Linux has no virtual display driver. This one stands in for it inside the process that
// installs it: it answers the device requests of the virtual-monitor client, adds its monitor to
// the display configuration, paints pictures into the shared section under the driver's own
// names and lets a pending wait for a picture be cancelled.
class SimulatedMonitorDriver : public std::enable_shared_from_this<SimulatedMonitorDriver> {
public:
    static constexpr const char *InterfaceClass = "{6BECE1F8-DD56-48ED-864A-978523ADF9CC}";
    static constexpr const char *SectionName = "Global\\{E41DE636-99CE-479D-9240-F0E11C65E02C}";
    static constexpr const char *FriendlyName = "Plovex";
    static constexpr const char *DeviceString = "Plovex Virtual Monitor Assistant V4";
    static constexpr const char *DeviceName = "\\\\.\\DISPLAY_VIRTUAL1";
    static constexpr unsigned PlugInCode = 0x222404;
    static constexpr unsigned WaitImageCode = 0x222408;
    static constexpr unsigned AcknowledgeCode = 0x22240C;
    static constexpr unsigned PlugOutCode = 0x222410;
    static constexpr unsigned NoticeBytes = 44;

    struct Options {
        bool openFails = false;   // the interface is present but cannot be opened
        int plugInDelayMs = 0;    // the monitor joins the display configuration this late
        int frameIntervalMs = 16; // one picture this often while a wait is pending
        int width = 1920;
        int height = 1080;
        int primaryWidth = 1920; // the extended monitor sits right of a primary screen this wide
        bool pushedPicturesOnly = false; // no painted pictures: a wait ends only with pushPicture()
        // Real monitors listed among the display devices whether or not the virtual one is there.
        std::vector<DisplayDeviceInfo> ordinaryMonitors;
    };

    static std::shared_ptr<SimulatedMonitorDriver> install(const Options &options);
    static void uninstall();
    static std::shared_ptr<SimulatedMonitorDriver> installed();

    // The next picture shows these 32-bit pixels (rows strideBytes apart), cut or padded with
    // black to the monitor's size; a pending wait ends with it at once.
    void pushPicture(const unsigned char *pixels, int width, int height, int strideBytes);
    // The next picture notice carries these values as they are, over a section of that many
    // bytes: a driver that misreports its picture.
    void injectNotice(unsigned flags, int width, int height, int pitch, std::size_t sectionBytes);

    bool isPluggedIn() const;
    bool isPathActive() const;
    int openHandles() const;
    int acknowledgements() const;
    int picturesDelivered() const;
    bool isWaiting() const;
    // Handles closed while a wait for a picture was still pending on the driver.
    int closesDuringWait() const;

    // What the platform layer asks of it.
    std::unique_ptr<VirtualDisplayDriverHandle> open();
    bool queryPaths(std::vector<DisplayPathInfo> *paths) const;
    std::vector<DisplayDeviceInfo> devices() const;
    DisplayChangeResult changeMode(const std::string &deviceName, int width, int height);
    bool extend();

    explicit SimulatedMonitorDriver(const Options &options);

private:
    class Handle;
    struct PushedPicture {
        std::vector<unsigned char> pixels;
        int width = 0;
        int height = 0;
    };
    struct InjectedNotice {
        unsigned flags = 0;
        int width = 0;
        int height = 0;
        int pitch = 0;
        std::size_t sectionBytes = 0;
    };

    bool control(unsigned code);
    VirtualDisplayDriverHandle::WaitResult waitForPicture(Handle *handle, unsigned char *notice);
    void cancel(Handle *handle);
    void closed();
    bool isVisibleLocked() const;
    static void paintPushed(const PushedPicture &picture, unsigned char *pixels, int width, int height, int pitch);
    void writeNotice(unsigned char *notice, unsigned flags, int width, int height, int pitch) const;

    const Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_pluggedIn = false;
    bool m_pathActive = false;
    std::chrono::steady_clock::time_point m_plugInTime;
    std::chrono::steady_clock::time_point m_lastPicture;
    int m_width;
    int m_height;
    bool m_formatChanged = true;
    std::unique_ptr<SharedSection> m_section;
    std::unique_ptr<InjectedNotice> m_injected;
    std::unique_ptr<PushedPicture> m_pushed;
    int m_openHandles = 0;
    int m_acknowledgements = 0;
    int m_pictures = 0;
    int m_waiters = 0;
    int m_closesDuringWait = 0;
};

} // namespace corvane::platform
