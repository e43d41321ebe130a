/*
 * Runs QSVEncoder against the scripted Media SDK of FakeMfx, so that sizing, input path, codec
 * header and failure handling can be checked without Intel hardware. A test scripts the shared
 * fakeMfx() state, builds the encoder on fakeMfxApi(), calls init, and then compares both what the
 * encoder answers and what the fake recorded on its side. That state outlives a single test, so
 * the script begins with a reset and has to run before the encoder does. The bit rate table and
 * the dispatcher probe work without the fake.
 */
#include "FakeMfx.h"
#include "LogCapture.h"
#include "QSVEncoder.h"
#include "TestEnv.h"

#include <QtTest>

namespace {

// Lets just the VA-API hardware session open. The SPS is filled with 0x67 and the PPS with 0x68,
// so the first and last byte of the joined header show that both parts arrived and in which order.
void scriptWorkingHardware(size_t spsBytes, size_t ppsBytes)
{
    resetFakeMfx();
    fakeMfx().initResults[MFX_IMPL_HARDWARE_ANY | MFX_IMPL_VIA_VAAPI] = MFX_ERR_NONE;
    fakeMfx().sps.assign(spsBytes, 0x67);
    fakeMfx().pps.assign(ppsBytes, 0x68);
    fakeMfx().accessUnit = { 0, 0, 0, 1, 0x65, 0x88 };
}

} // namespace

class TestQsvEncoder : public QObject {
    Q_OBJECT

private slots:
    void bitRate_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("encoded");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<int>("bitRate");
        // 1280 x 720 is 921600 pixels: 5068800 is 5.5 bits for each of them, and the 7833600 of
        // the next row is 8.5.
        QTest::newRow("720p at 25") << QSize(1280, 720) << QSize(1280, 720) << 25 << 5068800;
        QTest::newRow("720p at 60") << QSize(1280, 720) << QSize(1280, 720) << 60 << 7833600;
        // From here on the expected rates are round figures: 5242880 is 5 x 1024 x 1024 and
        // 10485760 is twice that.
        QTest::newRow("1080p at 25") << QSize(1920, 1080) << QSize(1920, 1080) << 25 << 5242880;
        QTest::newRow("1080p at 60") << QSize(1920, 1080) << QSize(1920, 1080) << 60 << 10485760;
        QTest::newRow("4K kept 4K") << QSize(3840, 2160) << QSize(3840, 2160) << 25 << 10485760;
        // The encoded size counts, not just the source: the same 4K picture gets half the rate
        // once it is scaled to 1080p.
        QTest::newRow("4K into 1080p") << QSize(3840, 2160) << QSize(1920, 1080) << 25 << 5242880;
    }
    void bitRate()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, encoded);
        QFETCH(int, frameRate);
        QFETCH(int, bitRate);
        QCOMPARE(quickSyncBitRate(source.width(), source.height(), encoded.width(), encoded.height(), frameRate),
            bitRate);
    }

    // Source size against the receiver's box: encoded size, input format and conversion path.
    void sizing_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("encoded");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("surfaceWidth");
        QTest::addColumn<int>("kbps");
        // The SDK takes kilobits, cut down and not rounded: 5068800 / 1000 gives 5068, and 5242880
        // / 1000 gives 5242.
        QTest::newRow("fits the box") << QSize(1280, 720) << QSize(1280, 720) << true << 1280 << 5068;
        // 1600 rows shrink to the box's 1080, a factor of 0.675, which turns 2560 columns into
        // 1728.
        QTest::newRow("scaled") << QSize(2560, 1600) << QSize(1728, 1080) << false << 1728 << 5242;
        // The surface is widened to a multiple of 64, 27 x 64 = 1728, while encodedWidth() keeps
        // reporting 1727.
        QTest::newRow("odd width") << QSize(1920, 1200) << QSize(1727, 1080) << false << 1728 << 5242;
    }
    void sizing()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, encoded);
        QFETCH(bool, direct);
        QFETCH(int, surfaceWidth);
        QFETCH(int, kbps);
        scriptWorkingHardware(20, 8);
        LogCapture log;
        QSVEncoder encoder(fakeMfxApi());
        QCOMPARE(encoder.init(source.width(), source.height(), 0, 25, 1920, 1080), 0);
        QCOMPARE(log.count(" Init encoder result: "), 1);
        QCOMPARE(QSize(encoder.encodedWidth(), encoder.encodedHeight()), encoded);
        QCOMPARE(QSize(encoder.sourceWidth(), encoder.sourceHeight()), source);
        QCOMPARE(encoder.isDirect(), direct);
        const mfxVideoParam &par = fakeMfx().encodeInitParams;
        QCOMPARE(int(par.mfx.FrameInfo.CropW), surfaceWidth);
        QCOMPARE(int(par.mfx.TargetKbps), kbps);

        std::vector<unsigned char> picture(size_t(source.width()) * source.height() * 4, 0x80);
        std::vector<unsigned char> out(64);
        int length = 0;
        QCOMPARE(encoder.encode(picture.data(), out.data(), int(out.size()), &length, 1), 0);
        QCOMPARE(length, int(fakeMfx().accessUnit.size()));
        // The picture reached the hardware whole: BGRA as it came, or every converted row.
        const size_t expected = direct ? picture.size() : size_t(surfaceWidth) * encoded.height() * 3 / 2;
        // For the scaled row this is 1728 x 1080 x 3 / 2 = 2799360 bytes of NV12; the direct row
        // has 1280 x 720 x 4 = 3686400 bytes of BGRA.
        QCOMPARE(fakeMfx().encodedSurfaceBytes.size(), expected);
        QCOMPARE(encoder.close(), 0);
        QCOMPARE(fakeMfx().openSessions, 0);
    }

    // The sender gives the configuration a 92-byte buffer: a longer one is refused, not overrun.
    void header_data()
    {
        QTest::addColumn<int>("spsBytes");
        QTest::addColumn<int>("ppsBytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("length");
        QTest::newRow("fits") << 24 << 8 << 0 << 32;
        QTest::newRow("exactly 92") << 84 << 8 << 0 << 92;
        QTest::newRow("longer than 92") << 90 << 10 << -1 << 0;
    }
    void header()
    {
        QFETCH(int, spsBytes);
        QFETCH(int, ppsBytes);
        QFETCH(int, result);
        QFETCH(int, length);
        scriptWorkingHardware(size_t(spsBytes), size_t(ppsBytes));
        QSVEncoder encoder(fakeMfxApi());
        QCOMPARE(encoder.init(1280, 720, 0, 25, 1920, 1080), 0);
        // The eight bytes past the stated capacity are a guard: a changed byte 92 means that
        // getHeader wrote too far.
        std::vector<unsigned char> buffer(92 + 8, 0xEE);
        // Starts at a value no row expects, so a refused header must actively set the length to 0.
        int headerLength = -5;
        QCOMPARE(encoder.getHeader(buffer.data(), 92, &headerLength), result);
        QCOMPARE(headerLength, length);
        QCOMPARE(buffer[92], 0xEE);
        if (length > 0) {
            QCOMPARE(buffer[0], 0x67);
            QCOMPARE(buffer[size_t(length) - 1], 0x68);
        }
        encoder.close();
    }

    // The SDK's status comes back from init unchanged, and close() after a failed init still has
    // to give the session back.
    void initFailureIsReported()
    {
        scriptWorkingHardware(20, 8);
        fakeMfx().encodeInitResult = MFX_ERR_INVALID_VIDEO_PARAM;
        LogCapture log;
        QSVEncoder encoder(fakeMfxApi());
        QCOMPARE(encoder.init(1280, 720, 0, 25, 1920, 1080), int(MFX_ERR_INVALID_VIDEO_PARAM));
        QCOMPARE(log.count(" Init encoder failed."), 1);
        encoder.close();
        QCOMPARE(fakeMfx().openSessions, 0);
    }

    // No Intel hardware here: the real dispatcher's probe says no.
    void dispatcherProbeOnThisMachine()
    {
        if (QFile::exists(QStringLiteral("/dev/dri")))
            QSKIP("this machine has a render node; the answer depends on its hardware");
        QCOMPARE(isQuickSyncUsable(), 0);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestQsvEncoder test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qsvencoder.moc"
