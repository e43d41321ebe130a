#include "BoxMirrorData.h"
#include "DisplayConfiguration.h"
#include "LogCapture.h"
#include "MirrorPacketHeader.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TestH264Decoder.h"
#include "TestPictures.h"
#include "VirtualMonitor.h"
#include "X11TestScreen.h"
#include "desktop_namager.h"
#include "linux/SimulatedMonitorDriver.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>

using corvane::platform::SimulatedMonitorDriver;

namespace {

const QString kBoxAddress = QStringLiteral("127.0.0.2");
// The test's X server is 640 x 480; the virtual monitor extends it to the right.
constexpr int kPrimaryWidth = 640;

// A 1280 x 720 monitor whose pictures come only when the test pushes one.
std::shared_ptr<SimulatedMonitorDriver> installPushedPicturesDriver()
{
    SimulatedMonitorDriver::Options options;
    options.width = 1280;
    options.height = 720;
    options.primaryWidth = kPrimaryWidth;
    options.pushedPicturesOnly = true;
    return SimulatedMonitorDriver::install(options);
}

int countOf(const LogCapture &log, const QString &text, const QString &level)
{
    int found = 0;
    for (const QString &line : log.lines())
        found += line.contains(text) && line.startsWith(level) ? 1 : 0;
    return found;
}

} // namespace

class TestExtendScreenCast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { saveExtendScreenEnable(1); }
    void cleanup()
    {
        destroyVirtualMonitor();
        SimulatedMonitorDriver::uninstall();
    }

    // The extend-screen road end to end: the sender makes the virtual monitor, grabs what the
    // driver delivers through its shared section, and the box decodes exactly that picture.
    // Stopping ends the grabber's wait for a picture the driver never delivers, and the
    // monitor goes away only after the loop has left the grabber.
    void castsTheVirtualMonitor()
    {
        LogCapture log;
        auto driver = installPushedPicturesDriver();
        ReceiverBox box { QHostAddress(kBoxAddress) };
        BoxMirrorData *data = box.mirrorData();
        const QImage shown = knownPicture(1280, 720).mirrored(true, false);

        auto sender = std::make_unique<desktop_namager>(kBoxAddress);
        QVERIFY(driver->isPluggedIn());
        QVERIFY(driver->isPathActive());
        // The X server lists its own output and the display configuration the monitor beside it.
        QCOMPARE(int(corvane::platform::displayDevices().size()), 2);
        QVERIFY(!isVirtualMonitorPrimaryOrAbsent());
        sender->setTargetSize(1280, 720, 25);
        sender->startMirror();
        for (int i = 0; i < 300 && data->countOfType(MirrorPacketHeader::kFrame) < 8; ++i) {
            driver->pushPicture(shown.constBits(), shown.width(), shown.height(), shown.bytesPerLine());
            QTest::qWait(40);
        }
        QVERIFY(data->countOfType(MirrorPacketHeader::kFrame) >= 8);
        QCOMPARE(sender->status(), 0);

        // Nothing more is pushed: the grabber sits in the driver's wait.
        QTRY_VERIFY_WITH_TIMEOUT(driver->isWaiting(), 5000);
        QElapsedTimer stopping;
        stopping.start();
        sender->stopMirror();
        QVERIFY2(stopping.elapsed() < 3000, qPrintable(QString::number(stopping.elapsed())));
        QCOMPARE(driver->closesDuringWait(), 0);
        QCOMPARE(driver->openHandles(), 0);
        QVERIFY(!driver->isPluggedIn());
        QVERIFY(!currentVirtualMonitor());
        sender.reset();

        QVERIFY(countOf(log, QStringLiteral("Use capture idd"), QStringLiteral("INFO")) > 0);
        QVERIFY(log.count(QStringLiteral("Use FFEncoder")) > 0);
        QVERIFY(driver->acknowledgements() >= 8);

        const QList<BoxMirrorData::Packet> packets = data->packets();
        QCOMPARE(packets.first().type(), MirrorPacketHeader::kCodecConfig);
        // A wrong pitch, channel order or row offset in the section fails the picture check.
        checkDecodesTo(packets, shown, 8);
    }

    // Two real monitors and no virtual one (its driver cannot be opened): extend mode casts the
    // main screen instead of idling on the missing monitor's empty rectangle.
    void castsTheMainScreenWithoutTheVirtualMonitor()
    {
        LogCapture log;
        X11TestScreen screen;
        QVERIFY(screen.isOpen());
        const QImage shown = knownPicture(kPrimaryWidth, 480);
        screen.showOnRoot(shown);
        SimulatedMonitorDriver::Options options;
        options.openFails = true;
        options.ordinaryMonitors.push_back(
            corvane::platform::DisplayDeviceInfo { "\\\\.\\DISPLAY2", "Generic monitor", 1280, 1024, kPrimaryWidth, 0 });
        SimulatedMonitorDriver::install(options);
        ReceiverBox box { QHostAddress(kBoxAddress) };
        BoxMirrorData *data = box.mirrorData();

        desktop_namager sender(kBoxAddress);
        QVERIFY(!currentVirtualMonitor());
        QCOMPARE(int(corvane::platform::displayDevices().size()), 2);
        sender.setTargetSize(kPrimaryWidth, 480, 25);
        sender.startMirror();
        QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, 4, 15000));
        sender.stopMirror();
        QCOMPARE(sender.status(), 0);
        QCOMPARE(log.count(QStringLiteral("Use capture idd")), 0);

        checkDecodesTo(data->packets(), shown, 4);
    }

    // Stopping before the driver ever delivered a picture still ends at once.
    void stopsWhileTheFirstPictureIsAwaited()
    {
        auto driver = installPushedPicturesDriver();
        ReceiverBox box { QHostAddress(kBoxAddress) };
        box.mirrorData();
        desktop_namager sender(kBoxAddress);
        sender.startMirror();
        QTRY_VERIFY_WITH_TIMEOUT(driver->isWaiting(), 10000);
        QElapsedTimer stopping;
        stopping.start();
        sender.stopMirror();
        QVERIFY(stopping.elapsed() < 3000);
        QCOMPARE(driver->picturesDelivered(), 0);
        QCOMPARE(driver->closesDuringWait(), 0);
        QCOMPARE(driver->openHandles(), 0);
        QVERIFY(!sender.firstFrameSent());
    }

private:
    // The recorded stream decodes without errors to at least that many pictures, the last
    // one close to what was shown.
    void checkDecodesTo(const QList<BoxMirrorData::Packet> &packets, const QImage &shown, int minPictures)
    {
        TestH264Decoder decoder;
        QImage last;
        int pictures = 0;
        for (const BoxMirrorData::Packet &packet : packets) {
            const QImage picture = decoder.decode(packet.payload);
            if (!picture.isNull()) {
                last = picture;
                ++pictures;
            }
        }
        QCOMPARE(decoder.decodeErrors(), 0);
        QVERIFY(pictures >= minPictures);
        QCOMPARE(last.size(), shown.size());
        const double psnr = picturePsnr(last, shown);
        QVERIFY2(psnr > 30.0, qPrintable(QString::number(psnr)));
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QGuiApplication app(argc, argv);
    TestExtendScreenCast test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_extend_screen_cast.moc"
