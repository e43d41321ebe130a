/*
 * Checks the video encoder from its sizing and bit rate arithmetic up to real encoded pictures.
 * The table-driven tests pin exact numbers for the fitted size, the bit rate and the codec
 * context. The round trip then encodes a known picture several times, feeds configuration and
 * units in order to a decoder, and compares the result with the source by PSNR. The last test
 * gives the encoder buffers that are too small and looks for stray writes. The encoder tests each
 * create their own encoder, so no stream state passes between them.
 */
#include "EncoderSizing.h"
#include "FFEncoder.h"
#include "MirrorPacketHeader.h"
#include "TestEnv.h"
#include "TestH264Decoder.h"
#include "TestPictures.h"

#include <QtTest>

#include <vector>

namespace {

// A failed call and a call that produced no bytes both come back as an empty array, so callers
// need only one check. The bytes are copied out before the local buffer goes away.
QByteArray encodeOne(FFEncoder &encoder, const QImage &picture, int capacity = 2097152)
{
    std::vector<unsigned char> output(static_cast<size_t>(capacity));
    int length = 0;
    if (encoder.encode(picture.constBits(), output.data(), capacity, &length, 0) != 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(output.data()), length);
}

QByteArray headerOf(FFEncoder &encoder)
{
    unsigned char header[92];
    int length = -1;
    if (encoder.getHeader(header, sizeof header, &length) != 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(header), length);
}

} // namespace

class TestFFEncoder : public QObject {
    Q_OBJECT
private slots:
    // The expected sizes follow the box's area, not its sides: 2000x1000 has 2000000 pixels
    // against 2073600 and stays as it is, though 2000 is wider than 1920. A larger source shrinks
    // to fit the sides, as 2560x1080 times 0.75 gives 1920x810. Portrait sources are fitted to the
    // box turned on its side.
    void sizing_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("fitted");
        const QSize fullHd(1920, 1080);
        // The exact ratio of 0.9 would give a width of 1728. The row expects 1727, while the next
        // one expects 1728, so a change in the order or precision of the arithmetic can show up
        // here.
        QTest::newRow("1920x1200") << QSize(1920, 1200) << fullHd << QSize(1727, 1080);
        QTest::newRow("2560x1600") << QSize(2560, 1600) << fullHd << QSize(1728, 1080);
        QTest::newRow("2560x1440") << QSize(2560, 1440) << fullHd << QSize(1920, 1080);
        QTest::newRow("2560x1080") << QSize(2560, 1080) << fullHd << QSize(1920, 810);
        QTest::newRow("3840x2160") << QSize(3840, 2160) << fullHd << QSize(1920, 1080);
        QTest::newRow("2736x1824") << QSize(2736, 1824) << fullHd << QSize(1620, 1080);
        QTest::newRow("portrait 1200x1920") << QSize(1200, 1920) << fullHd << QSize(1080, 1727);
        QTest::newRow("equal area 1080x1920") << QSize(1080, 1920) << fullHd << QSize(1080, 1920);
        QTest::newRow("area fits, side longer") << QSize(2000, 1000) << fullHd << QSize(2000, 1000);
        // Fitting alone leaves odd sides odd; the encoder's own size is even, as the round trip's
        // 165x127 row shows.
        QTest::newRow("odd, no shrinking") << QSize(1365, 767) << fullHd << QSize(1365, 767);
    }
    void sizing()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, box);
        QFETCH(QSize, fitted);
        const EncodedSize size = fitEncodedSize(source.width(), source.height(), box.width(), box.height());
        QCOMPARE(QSize(size.width, size.height), fitted);
    }

    // The first three rows come to 5.5 bits per source pixel: 1280 * 720 * 5.5 is 5068800. The
    // larger sources expect fixed steps of 5 and 13 times 1048576, so the rate does not simply
    // grow with the area: 1440x900 gets more than 1600x900.
    void bitRate_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("bitRate");
        QTest::newRow("1280x720") << QSize(1280, 720) << 5068800;
        QTest::newRow("1440x900") << QSize(1440, 900) << 7128000;
        QTest::newRow("1366x768") << QSize(1366, 768) << 5769984;
        QTest::newRow("1600x900") << QSize(1600, 900) << 5242880;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 5242880;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 13631488;
    }
    void bitRate()
    {
        QFETCH(QSize, source);
        QFETCH(int, bitRate);
        QCOMPARE(encoderBitRate(source.width(), source.height()), bitRate);
    }

    // The rate is held at 20 at most; a key picture comes every twelve hours of frames, at
    // the earliest after one second; the rate control follows the source area.
    void codecContextFollowsRateAndArea_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("rate");
        QTest::addColumn<qint64>("bitRate");
        QTest::addColumn<qint64>("maxRate");
        QTest::addColumn<int>("bufferSize");
        // Without the quality flag the peak rate is 0.7 of the bit rate and the buffer half of it:
        // 5242880 gives 3670016 and 2621440. With the flag, both equal the bit rate.
        QTest::newRow("25 fps held at 20") << QSize(1920, 1080) << 25 << 0 << 20 << qint64(5242880) << qint64(3670016)
                                           << 2621440;
        QTest::newRow("15 fps kept") << QSize(1280, 720) << 15 << 0 << 15 << qint64(5068800) << qint64(3548160)
                                     << 2534400;
        QTest::newRow("quality flag") << QSize(1440, 900) << 20 << 1 << 20 << qint64(7128000) << qint64(7128000)
                                      << 7128000;
    }
    void codecContextFollowsRateAndArea()
    {
        QFETCH(QSize, source);
        QFETCH(int, frameRate);
        QFETCH(int, quality);
        QFETCH(int, rate);
        QFETCH(qint64, bitRate);
        QFETCH(qint64, maxRate);
        QFETCH(int, bufferSize);
        FFEncoder encoder;
        QCOMPARE(encoder.init(source.width(), source.height(), quality, frameRate, 1920, 1080), 0);
        const AVCodecContext *context = encoder.codecContext();
        QVERIFY(context);
        QCOMPARE(context->time_base.num, 1);
        QCOMPARE(context->time_base.den, rate);
        // Twelve hours are 43200 seconds, so at 20 frames a second the distance is 864000 frames.
        QCOMPARE(context->gop_size, rate * 43200);
        QCOMPARE(context->keyint_min, rate);
        QCOMPARE(context->max_b_frames, 0);
        QCOMPARE(context->refs, 1);
        // Both sides are cut to whole thousands, so 5242880 and 5242000 compare equal as 5242.
        QCOMPARE(qint64(context->bit_rate) / 1000, bitRate / 1000); // libx264 takes kbit/s
        QCOMPARE(qint64(context->rc_max_rate), maxRate);
        QCOMPARE(context->rc_buffer_size, bufferSize);
        encoder.close();
        QVERIFY(!encoder.codecContext());
    }

    // What goes in comes out: the configuration exists before the first frame, every
    // picture gives one access unit at once, and the decoded pictures match the source.
    void encodeDecodeRoundTrip_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("encoded");
        QTest::newRow("as is") << QSize(320, 240) << QSize(1920, 1080) << QSize(320, 240);
        // The source has four times the box's area, so both sides are halved.
        QTest::newRow("shrunk to the box") << QSize(640, 400) << QSize(320, 200) << QSize(320, 200);
        // 4:2:0 coding stores one chroma sample for two pixels in each direction, so both sides
        // have to be even; the expected size rounds up, not down.
        QTest::newRow("odd made even") << QSize(165, 127) << QSize(1920, 1080) << QSize(166, 128);
    }
    void encodeDecodeRoundTrip()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, box);
        QFETCH(QSize, encoded);
        FFEncoder encoder;
        QCOMPARE(encoder.init(source.width(), source.height(), 0, 25, box.width(), box.height()), 0);
        QCOMPARE(QSize(encoder.sourceWidth(), encoder.sourceHeight()), source);
        QCOMPARE(QSize(encoder.encodedWidth(), encoder.encodedHeight()), encoded);

        const QByteArray header = headerOf(encoder);
        QVERIFY(header.startsWith(QByteArray::fromHex("00000001")));
        // Index 4 is the first byte after the 4-byte start code, and its low five bits hold the
        // unit type.
        QCOMPARE(header.at(4) & 0x1f, 7); // sequence parameter set first

        const QImage picture = knownPicture(source.width(), source.height());
        TestH264Decoder decoder;
        // Gives no picture yet: the decoder holds the configuration and puts it before the first
        // unit, which could not be decoded without it.
        decoder.decode(header);
        QImage decoded;
        for (int i = 0; i < 5; ++i) {
            const QByteArray unit = encodeOne(encoder, picture);
            QVERIFY2(!unit.isEmpty(), "zero-latency encoding holds no picture back");
            // The first unit carries the encoder's own SEI (3-byte start code) before
            // the picture; the picture itself always begins with a 4-byte start code.
            const int start = findStartCode(reinterpret_cast<const unsigned char *>(unit.constData()), unit.size());
            QVERIFY(i == 0 ? start > 0 : start == 0);
            decoded = decoder.decode(unit);
            // A null image here means the unit was refused or its picture was delayed, so each
            // unit has to complete a picture by itself.
            QVERIFY(!decoded.isNull());
        }
        QCOMPARE(decoded.size(), encoded);
        QCOMPARE(decoder.decodeErrors(), 0);
        // Encoded at full size, 4:2:0 coding of flat blocks and a gradient stays well above
        // 30 dB; a wrong channel order or stride drops far below 20 dB.
        const QImage expected = picture.scaled(encoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double psnr = picturePsnr(decoded, expected);
        // The resized rows are compared with Qt's own scaling, which need not match the encoder's
        // pixel for pixel, so their limit is lower.
        QVERIFY2(psnr > (encoded == source ? 30.0 : 24.0), qPrintable(QString::number(psnr)));
        QCOMPARE(encoder.close(), 0);
        // Closing an encoder that is already closed has to succeed as well.
        QCOMPARE(encoder.close(), 0);
    }

    // Buffers too small for the output are left untouched, never written past.
    void outputLargerThanBufferRefused()
    {
        FFEncoder encoder;
        encoder.init(320, 240, 0, 20, 1920, 1080);
        unsigned char tiny[8];
        // Starts at a value no header could have here, so the zero below proves that the refusal
        // resets the length.
        int length = 12345;
        QCOMPARE(encoder.getHeader(tiny, sizeof tiny, &length), -1);
        QCOMPARE(length, 0);

        const QImage picture = knownPicture(320, 240);
        // Only 64 bytes are offered to the encoder; the 16 behind them are a guard, and the fill
        // value makes any write visible.
        std::vector<unsigned char> output(64 + 16, 0xAB);
        int outputLength = 0;
        // Unlike getHeader(), encode() returns 0 when the output does not fit, so only the zero
        // length tells the caller that nothing was delivered.
        QCOMPARE(encoder.encode(picture.constBits(), output.data(), 64, &outputLength, 1), 0);
        QCOMPARE(outputLength, 0);
        for (size_t i = 0; i < output.size(); ++i)
            QCOMPARE(int(output[i]), 0xAB);
        QCOMPARE(encoder.getHeader(nullptr, 92, &length), 0);
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestFFEncoder test;
    // The exit status is the number of failed tests, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_ffencoder.moc"
