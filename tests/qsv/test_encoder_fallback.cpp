/*
 * Sends a real X screen to a receiver in the same process while the hardware encoder is a scripted
 * fake that breaks down after a few frames. The script must be in place before the sender is
 * created. The packets that arrived are then read in order: configuration and frames from the
 * fake, then a new configuration and a stream that really decodes to the picture shown.
 */
#include "BoxMirrorData.h"
#include "FakeMfx.h"
#include "LogCapture.h"
#include "MirrorPacketHeader.h"
#include "ReceiverBox.h"
#include "TestEnv.h"
#include "TestH264Decoder.h"
#include "TestPictures.h"
#include "X11TestScreen.h"
#include "desktop_namager.h"

#include <QtTest>

namespace {

const QString kBoxAddress = QStringLiteral("127.0.0.2");
// Recognised byte for byte on the receiving side; it is never given to the decoder.
const std::vector<mfxU8> kHardwareUnit = { 0, 0, 0, 1, 0x65, 0x88, 0x84, 0x21 };
constexpr int kHardwareFrames = 3;

} // namespace

// A Quick Sync session that passes the probe and init and fails after a few frames: the
// sender gives it up for the software encoder and the box goes on receiving pictures.
class TestEncoderFallback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_screen.isOpen());
        resetFakeMfx();
        FakeMfx &fake = fakeMfx();
        // The only implementation that opens; any other answers as unsupported.
        fake.initResults[MFX_IMPL_HARDWARE_ANY | MFX_IMPL_VIA_VAAPI] = MFX_ERR_NONE;
        fake.sps.assign(20, 0x67);
        fake.pps.assign(8, 0x68);
        fake.accessUnit = kHardwareUnit;
        fake.framesBeforeFailure = kHardwareFrames;
        fake.failureStatus = MFX_ERR_DEVICE_LOST;
        // Before the process's one probe.
        useQuickSyncApi(&fakeMfxApi());
    }

    void fallsBackToTheSoftwareEncoder()
    {
        LogCapture log;
        const QImage shown = knownPicture(320, 240);
        m_screen.showOnRoot(shown);
        ReceiverBox box { QHostAddress(kBoxAddress) };
        BoxMirrorData *data = box.mirrorData();
        {
            desktop_namager sender(kBoxAddress);
            sender.startMirror();
            // The 3 hardware frames and at least 8 more, which can only come from the software
            // encoder.
            QVERIFY(data->waitForPackets(MirrorPacketHeader::kFrame, kHardwareFrames + 8, 20000));
            sender.stopMirror();
            QCOMPARE(sender.status(), 0);
        }

        QCOMPARE(log.count(QStringLiteral("Encoder error  -13")), 1);
        QCOMPARE(log.count(QStringLiteral("Use FFEncoder")), 1);
        // Given up for good: the hardware encoder is never set up again.
        QCOMPARE(fakeMfx().count("encodeInit"), 1);

        // The hardware's configuration and frames, then the software encoder's stream.
        const QList<BoxMirrorData::Packet> packets = data->packets();
        QCOMPARE(data->countOfType(MirrorPacketHeader::kCodecConfig), 2);
        QCOMPARE(packets.at(0).type(), MirrorPacketHeader::kCodecConfig);
        // The scripted parameter sets together: 20 + 8 bytes.
        QCOMPARE(packets.at(0).payload.size(), 28);
        for (int i = 1; i <= kHardwareFrames; ++i)
            QCOMPARE(packets.at(i).payload, QByteArray(reinterpret_cast<const char *>(kHardwareUnit.data()),
                                                int(kHardwareUnit.size())));
        // Packet 0 is the first configuration and 1 to 3 are the hardware frames, so the second
        // configuration must be packet 4.
        QCOMPARE(packets.at(kHardwareFrames + 1).type(), MirrorPacketHeader::kCodecConfig);

        TestH264Decoder decoder;
        QImage last;
        int pictures = 0;
        // Starts at the second configuration, so the decoder has its parameter sets before any
        // frame and never sees the fake units.
        for (int i = kHardwareFrames + 1; i < packets.size(); ++i) {
            const QImage picture = decoder.decode(packets.at(i).payload);
            if (!picture.isNull()) {
                last = picture;
                ++pictures;
            }
        }
        QCOMPARE(decoder.decodeErrors(), 0);
        // Every software frame must give a picture. Taken off are the 3 hardware frames and the 2
        // configurations: 13 packets leave 8 pictures.
        QCOMPARE(pictures, packets.size() - kHardwareFrames - 2);
        const double psnr = picturePsnr(last, shown);
        QVERIFY2(psnr > 30.0, qPrintable(QString::number(psnr)));
    }

private:
    X11TestScreen m_screen;
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestEncoderFallback test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_encoder_fallback.moc"
