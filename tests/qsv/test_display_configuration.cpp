/*
 * Checks the listing of displays and the changing of modes against a real X server with one
 * output, joined in some tests by a simulated virtual monitor. The monitor has to be installed,
 * opened, plugged in and made part of the desktop before it is listed. The last test takes the
 * server away by hiding DISPLAY from a fresh thread.
 */
#include "DisplayConfiguration.h"
#include "LogCapture.h"
#include "TestEnv.h"
#include "linux/SimulatedMonitorDriver.h"

#include <QtTest>

#include <future>

using namespace corvane::platform;

namespace {

// The test's X server (Xvfb, 640 x 480) has one output, "screen", with one mode.
constexpr const char *kOutput = "screen";

std::vector<DisplayDeviceInfo> devicesWithoutXServer()
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    // Each thread has a connection of its own: a fresh thread finds no server.
    auto devices = std::async(std::launch::async, [] {
        // The first result is dropped on purpose: asking twice in one thread shows whether the
        // message about the missing server is repeated.
        displayDevices();
        return displayDevices();
    }).get();
    // get() has already waited for the thread, so DISPLAY comes back only after its last look at
    // the environment.
    qputenv("DISPLAY", display);
    return devices;
}

} // namespace

class TestDisplayConfiguration : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and every data row, also a failed one, so no simulated monitor is left
    // over to change the device count of the next.
    void cleanup() { SimulatedMonitorDriver::uninstall(); }

    void listsTheServersOutput()
    {
        const std::vector<DisplayDeviceInfo> devices = displayDevices();
        QCOMPARE(int(devices.size()), 1);
        QCOMPARE(devices[0].deviceName, std::string(kOutput));
        QCOMPARE(QRect(devices[0].x, devices[0].y, devices[0].width, devices[0].height), QRect(0, 0, 640, 480));
        std::vector<DisplayPathInfo> paths;
        QVERIFY(queryDisplayPaths(&paths));
        QCOMPARE(int(paths.size()), 1);
        QCOMPARE(paths[0].monitorFriendlyName, std::string(kOutput));
        QVERIFY(paths[0].active);
    }

    void modeChanges_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("mode");
        QTest::addColumn<int>("result");
        QTest::newRow("output, its own mode") << kOutput << QSize(640, 480) << int(DisplayChangeSuccessful);
        QTest::newRow("output, a mode it lacks") << kOutput << QSize(800, 600) << int(DisplayChangeBadMode);
        QTest::newRow("no such output") << "HDMI-9" << QSize(640, 480) << int(DisplayChangeFailed);
        QTest::newRow("virtual monitor")
            << SimulatedMonitorDriver::DeviceName << QSize(1280, 720) << int(DisplayChangeSuccessful);
    }
    void modeChanges()
    {
        QFETCH(QString, device);
        QFETCH(QSize, mode);
        QFETCH(int, result);
        auto driver = SimulatedMonitorDriver::install({});
        auto handle = driver->open();
        // Done for every row, even those about the real output, which is why two devices are
        // expected each time.
        handle->control(SimulatedMonitorDriver::PlugInCode, nullptr, 0);
        QVERIFY(extendDesktopTopology());
        QCOMPARE(int(changeDisplayMode(device.toStdString(), mode.width(), mode.height())), result);
        const std::vector<DisplayDeviceInfo> devices = displayDevices();
        QCOMPARE(int(devices.size()), 2);
        // The real output must keep its size in all rows, whether the change was refused or went
        // to the other monitor.
        QCOMPARE(QSize(devices[0].width, devices[0].height), QSize(640, 480));
        if (device == QLatin1String(SimulatedMonitorDriver::DeviceName))
            QCOMPARE(QSize(devices[1].width, devices[1].height), mode);
    }

    // Without an X server only the simulated driver's monitor is listed, and that is said once.
    void withoutXServer()
    {
        auto driver = SimulatedMonitorDriver::install({});
        auto handle = driver->open();
        handle->control(SimulatedMonitorDriver::PlugInCode, nullptr, 0);
        driver->extend();
        // Earlier tests had a server, so the first call without one falls within this capture.
        LogCapture log;
        const std::vector<DisplayDeviceInfo> devices = devicesWithoutXServer();
        QCOMPARE(int(devices.size()), 1);
        QCOMPARE(devices[0].deviceString, std::string(SimulatedMonitorDriver::DeviceString));
        QCOMPARE(log.count(QStringLiteral("Display configuration: unsupported")), 1);
        devicesWithoutXServer();
        // The second round runs in another new thread and the total is still 1: the message is
        // given once per process, not once per thread.
        QCOMPARE(log.count(QStringLiteral("Display configuration: unsupported")), 1);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDisplayConfiguration test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_display_configuration.moc"
