/*
 * Runs the virtual monitor code against a simulated driver, from the device calls that plug in and
 * wait for pictures, through the functions that manage one current monitor, up to the grabber that
 * copies pictures into its own buffer. init() installs a default driver before each test function
 * or data row, and cleanup() takes monitor and driver away again. Tests that need a differently
 * behaving driver install another one before they create a device. Most picture tests start from
 * extendedMonitor(), since a monitor that is plugged in but not extended delivers nothing.
 */
#include "IScreenGrabber.h"
#include "LogCapture.h"
#include "TestEnv.h"
#include "VirtualMonitor.h"
#include "linux/SimulatedMonitorDriver.h"
#include "virtual_monitor/MonitorDriverApi.h"
#include "virtual_monitor/desktop_excapture.h"

#include <QElapsedTimer>
#include <QtTest>

#include <future>

using corvane::platform::SimulatedMonitorDriver;

namespace {

std::shared_ptr<SimulatedMonitorDriver> installDriver(SimulatedMonitorDriver::Options options = {})
{
    return SimulatedMonitorDriver::install(options);
}

// Plugged in and extended, as the video sender leaves it in extend-screen mode.
MonitorDevice *extendedMonitor()
{
    // Anything but 0 is a failure, which callers see as a null device.
    if (createVirtualMonitor() != 0)
        return nullptr;
    // Without this step the display path stays inactive and WaitforMonitorImage() answers 2, as
    // inactivePathGivesNoPictureWithoutAsking() shows.
    extendDesktopToVirtualMonitor();
    return currentVirtualMonitor();
}

// The position is fetched only because the call reports it too. If nothing is filled in, the size
// stays 0 x 0 and matches none of the expected modes.
QSize monitorSize()
{
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    findVirtualMonitorRect(&width, &height, &x, &y);
    return QSize(width, height);
}

} // namespace

// The device calls are expected to answer 0 for success, 1 for a failure, 2 for no picture, 3 for
// a null argument and 4 for a cancelled wait. The functions that manage the current monitor answer
// 0 or -1 instead.
class TestVirtualMonitor : public QObject {
    Q_OBJECT

private slots:
    void init() { installDriver(); }
    // Qt Test calls this after a failed test as well, so a check that returns early leaves no
    // monitor behind. The monitor goes first, while the driver it was created on is still
    // installed.
    void cleanup()
    {
        destroyVirtualMonitor();
        SimulatedMonitorDriver::uninstall();
    }

    void nullArguments()
    {
        MonitorImageInfo info {};
        QCOMPARE(PlugInMonitor(nullptr), 3);
        QCOMPARE(PlugOutMonitor(nullptr), 3);
        QCOMPARE(WaitforMonitorImage(nullptr, &info), 3);
        QCOMPARE(CancelWaitMonitorImage(nullptr), 3);
        QCOMPARE(DestroyMonitorDevice(nullptr), 3);
        // A real device makes the null picture info the only wrong argument in the next call. It
        // is never plugged in, so the driver must still report that no monitor is present.
        MonitorDevice *device = CreateMonitorDevice();
        QVERIFY(device);
        QCOMPARE(WaitforMonitorImage(device, nullptr), 3);
        QCOMPARE(SimulatedMonitorDriver::installed()->isPluggedIn(), false);
        QCOMPARE(DestroyMonitorDevice(device), 0);
    }

    void driverMissing()
    {
        // Takes away the driver that init() has just installed. Creation must then fail without
        // leaving a current monitor, and the absent monitor counts as "primary or absent".
        SimulatedMonitorDriver::uninstall();
        LogCapture log;
        QCOMPARE(isMonitorDriverReady(), 0);
        QVERIFY(!CreateMonitorDevice());
        QCOMPARE(createVirtualMonitor(), -1);
        QVERIFY(!currentVirtualMonitor());
        QCOMPARE(log.count("Create monitor failed waste time: "), 1);
        QVERIFY(isVirtualMonitorPrimaryOrAbsent());
        QVERIFY(!createExtendScreenGrabber());
    }

    // The interface is present, so the driver reports ready and a device can be created; the
    // failure shows only when plugging in. createVirtualMonitor() must turn that into -1 and keep
    // no half-made monitor.
    void interfaceThatCannotOpen()
    {
        SimulatedMonitorDriver::Options options;
        options.openFails = true;
        installDriver(options);
        QCOMPARE(isMonitorDriverReady(), 1);
        MonitorDevice *device = CreateMonitorDevice();
        QVERIFY(device);
        QCOMPARE(PlugInMonitor(device), 1);
        QCOMPARE(DestroyMonitorDevice(device), 0);
        QCOMPARE(createVirtualMonitor(), -1);
        QVERIFY(!currentVirtualMonitor());
    }

    void plugInWaitsForTheConfiguration_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("result");
        QTest::newRow("at once") << 0 << 0;
        QTest::newRow("after 500 ms") << 500 << 0;
        // This delay outlasts the time the call is willing to wait, hence the result 1. The
        // monitor nevertheless ends up plugged in, so it still has to be plugged out.
        QTest::newRow("after 2.5 s") << 2500 << 1;
    }
    void plugInWaitsForTheConfiguration()
    {
        QFETCH(int, delayMs);
        QFETCH(int, result);
        SimulatedMonitorDriver::Options options;
        options.plugInDelayMs = delayMs;
        auto driver = installDriver(options);
        MonitorDevice *device = CreateMonitorDevice();
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(PlugInMonitor(device), result);
        // Only a lower bound is checked, because a busy machine may take longer. With a delay of
        // 500 the call must last 500 ms or the timeout, whichever is shorter.
        QVERIFY(timer.elapsed() >= std::min(delayMs, MonitorPlugInTimeoutMs));
        QVERIFY(driver->isPluggedIn());
        QCOMPARE(PlugOutMonitor(device), 0);
        QVERIFY(!driver->isPluggedIn());
        DestroyMonitorDevice(device);
        // Counted after the device is destroyed, so a handle left open by the timed-out row would
        // show up here too.
        QCOMPARE(driver->openHandles(), 0);
    }

    void inactivePathGivesNoPictureWithoutAsking()
    {
        auto driver = SimulatedMonitorDriver::installed();
        // Deliberately created without extending the desktop. The count of 0 delivered pictures
        // below shows that the wait gave up before asking the driver.
        QCOMPARE(createVirtualMonitor(), 0);
        MonitorImageInfo info {};
        QCOMPARE(WaitforMonitorImage(currentVirtualMonitor(), &info), 2);
        QCOMPARE(driver->picturesDelivered(), 0);
    }

    void pictureFromTheSection_data()
    {
        QTest::addColumn<QSize>("mode");
        QTest::addColumn<int>("pitch");
        QTest::newRow("1920 wide") << QSize(1920, 1080) << 7680;
        // 1366 pixels round up to 86 groups of 16, which is 1376 pixels, and 1376 * 4 = 5504
        // bytes. 1920 is already 120 whole groups, so its pitch is plain 1920 * 4 = 7680.
        QTest::newRow("1366 wide: pitch of whole 16-pixel groups") << QSize(1366, 768) << 5504;
    }
    void pictureFromTheSection()
    {
        QFETCH(QSize, mode);
        QFETCH(int, pitch);
        auto driver = SimulatedMonitorDriver::installed();
        MonitorDevice *device = extendedMonitor();
        QVERIFY(device);
        QCOMPARE(setVirtualMonitorResolution(mode.width(), mode.height()), 0);
        QCOMPARE(monitorSize(), mode);
        MonitorImageInfo info {};
        QCOMPARE(WaitforMonitorImage(device, &info), 0);
        QCOMPARE(QSize(info.width, info.height), mode);
        QCOMPARE(info.pitch, pitch);
        QVERIFY(info.pixels);
        // The simulated driver paints the picture number, column and row into each pixel.
        const unsigned char *last = info.pixels + size_t(info.pitch) * (mode.height() - 1) + (mode.width() - 1) * 4;
        QCOMPARE(int(info.pixels[0]), 1);
        // A byte holds only the low eight bits: for 1920 x 1080 the last column 1919 reads as 127
        // and the last row 1079 as 55. A wrong pitch would land on another pixel and change these
        // values.
        QCOMPARE(int(last[1]), (mode.width() - 1) & 0xFF);
        QCOMPARE(int(last[2]), (mode.height() - 1) & 0xFF);
        // One picture taken means one acknowledgement. The second wait must then bring picture
        // number 2, not the first one again.
        QCOMPARE(driver->acknowledgements(), 1);
        QCOMPARE(WaitforMonitorImage(device, &info), 0);
        QCOMPARE(int(info.pixels[0]), 2);
    }

    void noticeWithoutPicture()
    {
        auto driver = SimulatedMonitorDriver::installed();
        MonitorDevice *device = extendedMonitor();
        MonitorImageInfo info {};
        // This notice comes before there has been a picture, so there is nothing to hand out and
        // the result is 2.
        driver->injectNotice(0, 0, 0, 0, 64);
        QCOMPARE(WaitforMonitorImage(device, &info), 2);
        QCOMPARE(WaitforMonitorImage(device, &info), 0);
        const MonitorImageInfo first = info;
        driver->injectNotice(0, 0, 0, 0, 64);
        // Cleared so that the size and pointer compared below must come from this call. Once a
        // picture has been seen, a notice without one hands out the earlier picture again and
        // reports 0.
        info = MonitorImageInfo {};
        QCOMPARE(WaitforMonitorImage(device, &info), 0);
        QCOMPARE(info.width, first.width);
        QCOMPARE(info.pixels, first.pixels);
    }

    void cancelFromAnotherThread()
    {
        SimulatedMonitorDriver::Options options;
        // A minute between pictures keeps the second wait blocked for the whole test, so only the
        // cancel can end it. The first picture is consumed beforehand.
        options.frameIntervalMs = 60000;
        auto driver = installDriver(options);
        MonitorDevice *device = extendedMonitor();
        MonitorImageInfo info {};
        QCOMPARE(WaitforMonitorImage(device, &info), 0);
        auto waiting = std::async(std::launch::async, [&] { return WaitforMonitorImage(device, &info); });
        // The cancel must meet a wait already in progress; sent earlier, it would test a different
        // case.
        QTRY_VERIFY_WITH_TIMEOUT(driver->isWaiting(), 5000);
        QCOMPARE(CancelWaitMonitorImage(device), 0);
        QCOMPARE(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        QCOMPARE(waiting.get(), 4);
    }

    // A driver whose numbers do not fit its section: nothing is handed out to copy from.
    void misreportedPicture_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("sectionBytes");
        QTest::addColumn<int>("result");
        // 400 bytes * 10 rows = 4000, the exact size of the section. The next row has 3999 bytes
        // and must be refused, which pins down the limit.
        QTest::newRow("fits exactly") << 100 << 10 << 400 << 4000 << 0;
        QTest::newRow("section one byte short") << 100 << 10 << 400 << 3999 << 1;
        // 100 pixels need 400 bytes, so with 396 the rows would overlap.
        QTest::newRow("pitch narrower than a row") << 100 << 10 << 396 << 4000 << 1;
        // A pitch of 0 means that one is derived from the width. Unpadded it would be 400 and fit;
        // in groups of 16 pixels it is 112 * 4 = 448, and 448 * 10 = 4480 exceeds 4000.
        QTest::newRow("derived pitch past the section") << 100 << 10 << 0 << 4000 << 1;
        QTest::newRow("zero height") << 100 << 0 << 400 << 4000 << 1;
        QTest::newRow("negative width") << -100 << 10 << 400 << 4000 << 1;
        // The product has to be worked out in more than 32 bits: cut to 32 bits, 400 * 0x7FFFFFFF
        // becomes -400, which would seem to fit into 4000.
        QTest::newRow("huge height") << 100 << 0x7FFFFFFF << 400 << 4000 << 1;
    }
    void misreportedPicture()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, pitch);
        QFETCH(int, sectionBytes);
        QFETCH(int, result);
        auto driver = SimulatedMonitorDriver::installed();
        MonitorDevice *device = extendedMonitor();
        driver->injectNotice(0x01 | 0x20, width, height, pitch, size_t(sectionBytes));
        MonitorImageInfo info {};
        QCOMPARE(WaitforMonitorImage(device, &info), result);
        // A refused picture must leave the pointer null, so a caller has nothing to read from.
        if (result != 0)
            QVERIFY(!info.pixels);
        // The next proper picture maps the section again.
        QCOMPARE(WaitforMonitorImage(device, &info), 0);
        // The width of the driver's default mode, not the injected 100, proves that a bad notice
        // does not spoil the pictures after it.
        QCOMPARE(info.width, 1920);
    }

    void fitResolution_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("applied");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1920, 1080);
        // No exact match exists here, so the width is kept and the height drops to the available
        // 900. The 1440 row behaves the same way.
        QTest::newRow("1600x1000") << QSize(1600, 1000) << QSize(1600, 900);
        QTest::newRow("1440x1080") << QSize(1440, 1080) << QSize(1440, 900);
        QTest::newRow("portrait") << QSize(1080, 1920) << QSize(1080, 1920);
        QTest::newRow("nothing fits") << QSize(800, 600) << QSize(1280, 720);
    }
    void fitResolution()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, applied);
        QVERIFY(extendedMonitor());
        // Starting from 1280 x 720 makes each fitted row a real change of mode. The row where
        // nothing fits ends on this same size and still reports 0.
        QCOMPARE(setVirtualMonitorResolution(1280, 720), 0);
        QCOMPARE(fitVirtualMonitorResolution(requested.width(), requested.height()), 0);
        QCOMPARE(monitorSize(), applied);
    }

    void resolutionAlreadySet()
    {
        QVERIFY(extendedMonitor());
        LogCapture log;
        // The monitor already runs at this size, so the call succeeds without a mode change: the
        // current size is logged, but no success message.
        QCOMPARE(setVirtualMonitorResolution(1920, 1080), 0);
        QCOMPARE(log.count("cur resolution:   1920 x 1080"), 1);
        QCOMPARE(log.count("SetMonitorResolution success"), 0);
        destroyVirtualMonitor();
        QCOMPARE(setVirtualMonitorResolution(1920, 1080), -1);
    }

    void primaryOrAbsent()
    {
        QVERIFY(isVirtualMonitorPrimaryOrAbsent());
        QVERIFY(extendedMonitor());
        QVERIFY(!isVirtualMonitorPrimaryOrAbsent());
        // Called by hand because a second driver is installed within the same test, and the
        // monitor of the first must be gone by then.
        cleanup();
        SimulatedMonitorDriver::Options options;
        // With no width for the primary screen, the virtual monitor counts as the primary one, so
        // the answer is true although the monitor exists.
        options.primaryWidth = 0;
        installDriver(options);
        QVERIFY(extendedMonitor());
        QVERIFY(isVirtualMonitorPrimaryOrAbsent());
    }

    void grabberCopiesRowsWithoutThePitch()
    {
        MonitorDevice *device = extendedMonitor();
        QCOMPARE(setVirtualMonitorResolution(1366, 768), 0);
        std::unique_ptr<IScreenGrabber> grabber(createExtendScreenGrabber());
        QVERIFY(grabber);
        // The buffer holds rows of 1366 * 4 = 5464 bytes, while the driver's rows take 5504. The
        // 40 bytes of padding per row must be dropped while copying.
        QCOMPARE(grabber->bufferSize(), 1366 * 768 * 4);
        unsigned char *picture = grabber->grab();
        QCOMPARE(picture, grabber->buffer());
        const unsigned char *lastPixel = picture + (size_t(1366) * 767 + 1365) * 4;
        // Column 1365 reads as 85 and row 767 as 255. Had the padding been copied too, this offset
        // would hold another pixel.
        QCOMPARE(int(lastPixel[1]), 1365 & 0xFF);
        QCOMPARE(int(lastPixel[2]), 767 & 0xFF);
        QCOMPARE(int(picture[size_t(1366) * 4 + 1]), 0); // second row starts at column 0
        QVERIFY(device);
    }

    void grabberAfterAResize()
    {
        QVERIFY(extendedMonitor());
        std::unique_ptr<IScreenGrabber> grabber(createExtendScreenGrabber());
        QVERIFY(grabber->grab());
        LogCapture log;
        QCOMPARE(setVirtualMonitorResolution(1280, 720), 0);
        // The picture no longer matches the size the grabber was created for. It logs the change
        // and still returns its buffer, which keeps the 1920 x 1080 size.
        QCOMPARE(grabber->grab(), grabber->buffer());
        QVERIFY(log.count("ex capture resolution changed") > 0);
        QCOMPARE(grabber->bufferSize(), 1920 * 1080 * 4);
    }

    void grabberWithoutMonitor()
    {
        desktop_excapture grabber(nullptr);
        // Without a device there is no picture size, so the buffer is empty, yet grab() must still
        // return the same pointer as buffer().
        QCOMPARE(grabber.bufferSize(), 0);
        QCOMPARE(grabber.grab(), grabber.buffer());
    }
};

int main(int argc, char **argv)
{
    // Must run before the application object is constructed, which is why main() is written out
    // here.
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestVirtualMonitor test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_virtualmonitor.moc"
