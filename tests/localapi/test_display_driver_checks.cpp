/*
 * Checks device reports, the Windows version threshold and the driver install decision against a
 * temporary USB tree, so results don't hang on the devices of the machine running the tests. A
 * test builds the tree first, since that redirects the process-wide device root, then fills it and
 * reads a report or a yes/no answer back. The simulated monitor driver is the other process-wide
 * state, and it is uninstalled after each test. The tests of the version threshold, of refused
 * arguments and of the install decision need no tree: they work on plain arguments and callbacks.
 */
#include "DisplayDriverChecks.h"
#include "LogCapture.h"
#include "TestEnv.h"
#include "linux/SimulatedMonitorDriver.h"
#include "linux/UsbDevices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <vector>

using namespace corvane::platform;

namespace {

// A USB device tree like the kernel's: devices with their attributes, and an interface entry
// (no vendor number) that is not a device.
class FakeUsbTree {
public:
    // The bare interface folder is in every tree, so each test using one also shows that an entry
    // without a vendor number is skipped.
    FakeUsbTree()
    {
        setUsbDevicesRoot(m_dir.path().toStdString());
        QDir(m_dir.path()).mkpath(QStringLiteral("1-1:1.0"));
    }
    // Puts back the fixed system path, not the root that was set before, so two trees must not be
    // alive at once: the end of one would redirect the other. The body runs before m_dir is
    // destroyed, so the root never points at a deleted folder.
    ~FakeUsbTree() { setUsbDevicesRoot("/sys/bus/usb/devices"); }

    // Keys are paths relative to the device folder, which is why "power/control" needs the power
    // subfolder made first. QVERIFY in a helper returns from the helper only: after a failed open
    // the remaining attributes are not written, yet the calling test goes on.
    void addDevice(const QString &name, const QMap<QString, QByteArray> &attributes)
    {
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder + QStringLiteral("/power"));
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            QFile file(folder + QLatin1Char('/') + it.key());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Values end in a newline as in sysfs; the expected reports hold just one line end per
            // device, so the reader has to strip this one.
            file.write(it.value() + '\n');
        }
    }

private:
    QTemporaryDir m_dir;
};

// Returned by value, so a test can change or remove an attribute without affecting others. It has
// no driver link, which the detailed report shows as an error.
QMap<QString, QByteArray> keyboard()
{
    return { { QStringLiteral("idVendor"), "046d" }, { QStringLiteral("idProduct"), "c31c" },
        { QStringLiteral("bcdDevice"), "6400" }, { QStringLiteral("bDeviceClass"), "00" },
        { QStringLiteral("bDeviceSubClass"), "00" }, { QStringLiteral("bDeviceProtocol"), "00" },
        { QStringLiteral("product"), "USB Keyboard" }, { QStringLiteral("manufacturer"), "Logitech" },
        { QStringLiteral("busnum"), "1" }, { QStringLiteral("devpath"), "2" },
        { QStringLiteral("power/control"), "on" } };
}

// The query appends to the text it finds, so the buffer is zero-filled to start as an empty
// string. The returned array ends at the first zero byte; the status goes out through result.
QByteArray report(int classIndex, int deviceIndex, int *result, std::size_t bytes = 4096)
{
    std::vector<char> buffer(bytes, '\0');
    *result = queryDeviceClassInfo(classIndex, 0, deviceIndex, buffer.data(), buffer.size());
    return QByteArray(buffer.data());
}

} // namespace

class TestDisplayDriverChecks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and data row, also when a check failed and the
    // test returned early, so an installed driver can't leak into the next one.
    void cleanup() { SimulatedMonitorDriver::uninstall(); }

    void versionThreshold_data()
    {
        QTest::addColumn<unsigned>("major");
        QTest::addColumn<unsigned>("minor");
        QTest::addColumn<unsigned>("build");
        QTest::addColumn<bool>("supported");
        QTest::newRow("10 build 15063") << 10u << 0u << 15063u << true;
        QTest::newRow("10 build 19045") << 10u << 0u << 19045u << true;
        QTest::newRow("10 build 15062") << 10u << 0u << 15062u << false;
        QTest::newRow("8.1") << 6u << 3u << 9600u << false;
        QTest::newRow("high bits set, low build 15063") << 10u << 0u << 0xF0003AD7u << true;
        // Only the low 16 bits count: 0xF0003AD6 & 0xFFFF is 0x3AD6, or 15062, one too low.
        // Compared whole, the number would be far above 15063 and pass.
        QTest::newRow("high bits set, low build 15062") << 10u << 0u << 0xF0003AD6u << false;
        QTest::newRow("11 is another major") << 11u << 0u << 22000u << false;
    }
    void versionThreshold()
    {
        QFETCH(unsigned, major);
        QFETCH(unsigned, minor);
        QFETCH(unsigned, build);
        QFETCH(bool, supported);
        QCOMPARE(isWindows10Build15063OrLater(major, minor, build), supported);
    }

    void refusedArguments_data()
    {
        QTest::addColumn<int>("classIndex");
        QTest::addColumn<int>("reserved");
        QTest::addColumn<bool>("buffer");
        QTest::addColumn<int>("result");
        QTest::newRow("class -1") << -1 << 0 << true << kDeviceReportBadArgument;
        QTest::newRow("reserved -1") << 2 << -1 << true << kDeviceReportBadArgument;
        // Two faults in one call fix the order of the checks: the class index is judged before the
        // missing buffer.
        QTest::newRow("class -1 before the buffer") << -1 << 0 << false << kDeviceReportBadArgument;
        QTest::newRow("no buffer") << 2 << 0 << false << kDeviceReportNoBuffer;
        QTest::newRow("class 6") << 6 << 0 << true << kDeviceReportUnknownClass;
    }
    void refusedArguments()
    {
        QFETCH(int, classIndex);
        QFETCH(int, reserved);
        QFETCH(bool, buffer);
        QFETCH(int, result);
        char text[16] = "kept";
        // The size stays 16 even with a null buffer, so it is the null pointer that is refused and
        // not a zero length.
        QCOMPARE(queryDeviceClassInfo(classIndex, reserved, -1, buffer ? text : nullptr, sizeof text), result);
        QCOMPARE(QByteArray(text), QByteArray("kept"));
    }

    // Other classes cannot be listed here: a clear result and one log line, nothing written.
    void otherClassesUnsupported()
    {
        LogCapture log;
        int result = 0;
        QCOMPARE(report(int(DeviceClass::Net), -1, &result), QByteArray());
        QCOMPARE(result, EOPNOTSUPP);
        QCOMPARE(log.count(QStringLiteral("queryDeviceClassInfo: unsupported here")), 1);
    }

    // Every present device gives its description on a line of its own, appended to the text
    // already in the buffer; interfaces are not devices; the simulated monitor comes last.
    void everyUsbDevice()
    {
        FakeUsbTree tree;
        tree.addDevice(QStringLiteral("1-2"), keyboard());
        auto hub = keyboard();
        hub[QStringLiteral("product")] = "xHCI Host Controller";
        tree.addDevice(QStringLiteral("usb1"), hub);
        std::vector<char> buffer(256, '\0');
        qstrcpy(buffer.data(), "before\n");
        QCOMPARE(queryDeviceClassInfo(2, 0, -1, buffer.data(), buffer.size()), 0);
        QCOMPARE(QByteArray(buffer.data()), QByteArray("before\nUSB Keyboard\nxHCI Host Controller\n"));

        SimulatedMonitorDriver::install({});
        // Starts at a value the query is not expected to return, so the 0 below must have been
        // written by it.
        int result = -5;
        QCOMPARE(report(2, -1, &result), QByteArray("USB Keyboard\nxHCI Host Controller\nPlovex Virtual Monitor Assistant V4\n"));
        QCOMPARE(result, 0);
    }

    // A device whose description cannot be read gives an empty line and the read's error.
    void unreadableDescription()
    {
        FakeUsbTree tree;
        auto nameless = keyboard();
        nameless.remove(QStringLiteral("product"));
        tree.addDevice(QStringLiteral("1-3"), nameless);
        int result = 0;
        QCOMPARE(report(2, -1, &result), QByteArray("\n"));
        QCOMPARE(result, ENOENT);
    }

    void noDevicesIsAnEmptyReport()
    {
        FakeUsbTree tree;
        int result = -5;
        QCOMPARE(report(2, -1, &result), QByteArray());
        QCOMPARE(result, 0);
    }

    void oneDeviceInDetail()
    {
        FakeUsbTree tree;
        tree.addDevice(QStringLiteral("1-2"), keyboard());
        int result = 0;
        // Index 0 is the keyboard although the interface folder's name sorts before it: the index
        // counts devices, not folder entries.
        const QList<QByteArray> lines = report(2, 0, &result).split('\n');
        QCOMPARE(lines.value(0), QByteArray("Device Description:\tUSB Keyboard"));
        // The attribute files hold lower-case hex (046d, c31c); the hardware ID needs upper case.
        QCOMPARE(lines.value(1), QByteArray("Hardware ID:\tUSB\\VID_046D&PID_C31C&REV_6400"));
        QCOMPARE(lines.value(2), QByteArray("Compatible ID:\tUSB\\Class_00&SubClass_00&Prot_00"));
        QCOMPARE(lines.value(3), QByteArray("Service:\t\t")); // no driver bound in the fake tree
        QCOMPARE(lines.value(4), QByteArray("Class:\t\tUSB"));
        QCOMPARE(lines.value(5), QByteArray("Class GUID:\t{36FC9E60-C465-11CF-8056-444553540000}"));
        QCOMPARE(lines.value(7), QByteArray("MFG:\t\tLogitech"));
        QCOMPARE(lines.value(8), QByteArray("Location Information:\tBus 1 Port 2"));
        QCOMPARE(lines.value(9), QByteArray("Device Power Data:\ton"));
        QCOMPARE(lines.value(10), QByteArray("Friendly name:\tUSB Keyboard"));
        QVERIFY(lines.value(11).startsWith("Location path:\t/"));
        QCOMPARE(lines.size(), 13); // twelve lines and the end after the last
        // A failed property does not end the report: the service line stays empty, the lines after
        // it are still filled, and the error is returned at the end.
        QCOMPARE(result, ENOENT); // the driver link is missing

        // With one device, index 1 is past the end: nothing is written and the result differs from
        // that of an unreadable property.
        QCOMPARE(report(2, 1, &result), QByteArray());
        QCOMPARE(result, ENODEV);
    }

    // The report never writes past the buffer: it is cut, terminated, and says so.
    void boundedReport()
    {
        FakeUsbTree tree;
        tree.addDevice(QStringLiteral("1-2"), keyboard());
        tree.addDevice(QStringLiteral("1-3"), keyboard());
        char buffer[20];
        std::memset(buffer, 'x', sizeof buffer);
        qstrcpy(buffer, "ab");
        // The bound is 16 of the 20 bytes, so the rest can reveal an overrun. "ab" takes 2 and
        // "USB Keyboard\n" 13, which with the terminator makes exactly 16; the second keyboard
        // finds no room, hence ENOBUFS.
        QCOMPARE(queryDeviceClassInfo(2, 0, -1, buffer, 16), ENOBUFS);
        QCOMPARE(QByteArray(buffer), QByteArray("abUSB Keyboard\n"));
        QCOMPARE(buffer[16], 'x');

        std::memset(buffer, 'y', sizeof buffer); // no terminator at all within the bound
        // Text without a terminator counts as filling the buffer: the last of the 8 bytes becomes
        // the terminator, leaving seven 'y'.
        QCOMPARE(queryDeviceClassInfo(2, 0, -1, buffer, 8), ENOBUFS);
        QCOMPARE(QByteArray(buffer, 8), QByteArray("yyyyyyy\0", 8));
    }

    void virtualMonitorPresence_data()
    {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<bool>("present");
        QTest::newRow("exact name") << QByteArray("Plovex Virtual Monitor Assistant V4") << true;
        // Text after the name does no harm, while the rows below show that case and spacing must
        // match exactly.
        QTest::newRow("longer name") << QByteArray("Plovex Virtual Monitor Assistant V4 (2)") << true;
        QTest::newRow("other case") << QByteArray("plovex virtual monitor assistant v4") << false;
        QTest::newRow("other spacing") << QByteArray("Plovex  Virtual Monitor Assistant V4") << false;
        QTest::newRow("other device") << QByteArray("USB Keyboard") << false;
    }
    void virtualMonitorPresence()
    {
        QFETCH(QByteArray, product);
        QFETCH(bool, present);
        FakeUsbTree tree;
        auto device = keyboard();
        device[QStringLiteral("product")] = product;
        tree.addDevice(QStringLiteral("1-4"), device);
        LogCapture log;
        QCOMPARE(isVirtualMonitorPresent(), present);
        // The description is logged whether or not it matches. The closing quote is left out of
        // the searched text.
        QCOMPARE(log.count(QStringLiteral("deviceInfo =  \"") + QString::fromLatin1(product)), 1);
    }

    // The screen can be extended where a virtual display driver is installed; its monitor then
    // counts as present too.
    void simulatedDriver()
    {
        // The empty tree keeps real devices out, so both answers are no until the driver is
        // installed.
        FakeUsbTree tree;
        QVERIFY(!isExtendScreenSupported());
        QVERIFY(!isVirtualMonitorPresent());
        SimulatedMonitorDriver::install({});
        QVERIFY(isExtendScreenSupported());
        QVERIFY(isVirtualMonitorPresent());
    }

    // "asked" spells the checks in call order: s for service, e for extend, m for monitor. A
    // missing service settles it at once ("s", needed); a screen that can't be extended stops
    // before the monitor is looked for ("se", not needed); otherwise the monitor decides.
    void installDecision_data()
    {
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("extend");
        QTest::addColumn<bool>("monitor");
        QTest::addColumn<bool>("needed");
        QTest::addColumn<QString>("asked");
        QTest::newRow("no service") << false << true << true << true << "s";
        QTest::newRow("cannot extend") << true << false << false << false << "se";
        QTest::newRow("monitor missing") << true << true << false << true << "sem";
        QTest::newRow("monitor present") << true << true << true << false << "sem";
    }
    void installDecision()
    {
        QFETCH(bool, service);
        QFETCH(bool, extend);
        QFETCH(bool, monitor);
        QFETCH(bool, needed);
        QFETCH(QString, asked);
        QString calls;
        DriverChecks checks;
        checks.remoteServiceInstalled = [&] { calls += QLatin1Char('s'); return service; };
        checks.extendScreenSupported = [&] { calls += QLatin1Char('e'); return extend; };
        checks.virtualMonitorPresent = [&] { calls += QLatin1Char('m'); return monitor; };
        QCOMPARE(isDriverInstallNeeded(checks), needed);
        QCOMPARE(calls, asked);
    }

    // With no service manager to ask, the remote-input service counts as missing and the
    // install is needed, without any device listed.
    void serviceMissingHere()
    {
        LogCapture log;
        QVERIFY(!isRemoteServiceInstalled());
        QVERIFY(isDriverInstallNeeded());
        // No device line in the log proves that the decision stopped at the service and never
        // reached the monitor check.
        QCOMPARE(log.count(QStringLiteral("deviceInfo =")), 0);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    // Points the system bus at a socket path that should not exist, so the service lookup fails
    // even on a machine with a running bus; serviceMissingHere relies on this. It has to be set
    // before a bus connection is opened.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    QCoreApplication app(argc, argv);
    TestDisplayDriverChecks test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_display_driver_checks.moc"
