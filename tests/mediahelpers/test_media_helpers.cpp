/*
 * Checks three native helpers against known input: the x264 encoder by decoding what it produced,
 * the gain function by exact sample values, and the window grabber by the colour of a real window.
 * Cases with several inputs are table driven: a _data slot fills the rows and the slot of the same
 * name runs once for each. The encoder tests build their parameters in one place, so the size
 * calculation and the encoder itself are asked the same question.
 */
#include "AudioGain.h"
#include "GdiWindowGrabber.h"
#include "TestEnv.h"
#include "TestH264Decoder.h"
#include "TestPictures.h"
#include "X264Encoder.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <vector>

namespace {

X264EncoderParams paramsFor(QSize source, QSize output)
{
    X264EncoderParams params;
    params.sourceWidth = source.width();
    params.sourceHeight = source.height();
    params.outputWidth = output.width();
    params.outputHeight = output.height();
    params.bitRate = 4000000;
    params.frameRate = 30;
    params.gopSize = 30;
    params.qblur = 0.5f;
    params.qcompress = 0.6f;
    params.maxRateFactor = 1.0f;
    params.bufferSizeFactor = 1.0f;
    return params;
}

// Lets unique_ptr release the encoder through its own free function, also when a failed QVERIFY
// returns early from the test.
struct EncoderDeleter {
    void operator()(X264Encoder *encoder) const { freeX264Encoder(encoder); }
};

QByteArray bytesOf(const unsigned char *data, int length)
{
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

} // namespace

class TestMediaHelpers : public QObject {
    Q_OBJECT
private slots:
    void x264OutputSize_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("small takes the asked size") << QSize(1280, 720) << QSize(640, 360) << QSize(640, 360);
        QTest::newRow("exactly full HD") << QSize(1920, 1080) << QSize(1920, 1080) << QSize(1920, 1080);
        // Both sides shrink by the same factor: 1440 to 1080 is 0.75, and 2560 * 0.75 = 1920.
        QTest::newRow("2560x1440 landscape") << QSize(2560, 1440) << QSize(2560, 1440) << QSize(1920, 1080);
        QTest::newRow("1440x2560 portrait") << QSize(1440, 2560) << QSize(1440, 2560) << QSize(1080, 1920);
        // With no size asked for, the source is fitted to a height of 1080: 1080 / 1600 = 0.675,
        // and 2560 * 0.675 = 1728.
        QTest::newRow("2560x1600 fitted") << QSize(2560, 1600) << QSize(0, 0) << QSize(1728, 1080);
        QTest::newRow("1920x1200 fitted, odd width made even") << QSize(1920, 1200) << QSize(0, 0)
                                                               << QSize(1728, 1080);
        // Odd sides go up to the next even number, 641 to 642 and 361 to 362, not down.
        QTest::newRow("odd asked size made even") << QSize(800, 600) << QSize(641, 361) << QSize(642, 362);
    }
    void x264OutputSize()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, asked);
        QFETCH(QSize, expected);
        // The leading :: is needed because this slot has the same name and would hide the global
        // function.
        const EncodedSize size = ::x264OutputSize(paramsFor(source, asked));
        QCOMPARE(QSize(size.width, size.height), expected);
    }

    void encodedPictureDecodes_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<bool>("sameSize");
        QTest::newRow("same size") << QSize(320, 240) << QSize(320, 240) << true;
        // Scaled pictures differ from any reference scaler by more than coding loss: size only.
        QTest::newRow("odd source, scaled down") << QSize(331, 247) << QSize(165, 123) << false;
    }
    void encodedPictureDecodes()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, asked);
        QFETCH(bool, sameSize);
        const QImage picture = knownPicture(source.width(), source.height());
        std::unique_ptr<X264Encoder, EncoderDeleter> encoder(createX264Encoder(paramsFor(source, asked)));
        QVERIFY(encoder);
        const EncodedSize output = ::x264OutputSize(paramsFor(source, asked));

        std::vector<unsigned char> buffer(1048576);
        // Goes in as the capacity of the buffer and comes back as the number of bytes written, so
        // it must be set again before any further call.
        int length = int(buffer.size());
        encodeX264Frame(encoder.get(), picture.constBits(), buffer.data(), &length);
        QVERIFY(length > 0);

        // The configuration travels beside the stream, as the global-header flag asks.
        TestH264Decoder decoder;
        const AVCodecContext *context = encoder->context.get();
        QVERIFY(context->extradata_size > 0);
        // The decoder needs the parameter sets from extradata before the first frame; this call is
        // made for that effect and its result is not used.
        decoder.decode(bytesOf(context->extradata, context->extradata_size));
        const QImage decoded = decoder.decode(bytesOf(buffer.data(), length));
        QCOMPARE(decoder.decodeErrors(), 0);
        QCOMPARE(decoded.size(), QSize(output.width, output.height));
        if (!sameSize)
            return;
        // Coding is lossy, so the pictures are compared by signal-to-noise ratio in dB instead of
        // pixel by pixel.
        const double psnr = picturePsnr(decoded, picture);
        QVERIFY2(psnr > 30, qPrintable(QString::number(psnr)));
    }

    void tooSmallCapacityGivesNothing()
    {
        const QImage picture = knownPicture(320, 240);
        std::unique_ptr<X264Encoder, EncoderDeleter> encoder(createX264Encoder(paramsFor(picture.size(), picture.size())));
        QVERIFY(encoder);
        // The fill value makes any write visible: with room for only 16 bytes the encoder must
        // report length 0 and leave all of them at 0xAB, not a cut-off frame.
        std::vector<unsigned char> buffer(16, 0xAB);
        int length = int(buffer.size());
        encodeX264Frame(encoder.get(), picture.constBits(), buffer.data(), &length);
        QCOMPARE(length, 0);
        QCOMPARE(std::count(buffer.begin(), buffer.end(), 0xAB), long(buffer.size()));
    }

    void applyGainDb_data()
    {
        QTest::addColumn<float>("gainDb");
        QTest::addColumn<QVector<short>>("samples");
        QTest::addColumn<QVector<short>>("expected");
        const QVector<short> input { 0, 1000, -1000, 32767, -32768, 4000 };
        QTest::newRow("0 dB unchanged") << 0.0f << input << input;
        // The factor is 10^(-6/20), about 0.5012, and the fraction is dropped towards zero: 4000
        // gives 2004.7 and becomes 2004, -32768 gives -16422.9 and becomes -16422.
        QTest::newRow("-6 dB about half") << -6.0f << input << QVector<short> { 0, 501, -501, 16422, -16422, 2004 };
        // A factor of 10 takes 4000 to 40000, beyond a short, so it is held at 32767 instead of
        // wrapping to a negative value.
        QTest::newRow("+20 dB held at the ends") << 20.0f << input
                                                 << QVector<short> { 0, 10000, -10000, 32767, -32768, 32767 };
        QTest::newRow("+20 dB negative held") << 20.0f << QVector<short> { -4000 } << QVector<short> { -32768 };
    }
    // The samples are changed in place, and the length is passed in bytes, hence size() * 2 for
    // 16-bit samples.
    void applyGainDb()
    {
        QFETCH(float, gainDb);
        QFETCH(QVector<short>, samples);
        QFETCH(QVector<short>, expected);
        ::applyGainDb(gainDb, samples.data(), int(samples.size() * 2));
        QCOMPARE(samples, expected);
    }

    void oddByteCountLeavesTheLastByte()
    {
        // Three bytes hold one whole sample and half of the next; only the first is scaled and the
        // second keeps its value of 1000.
        QVector<short> samples { 1000, 1000 };
        ::applyGainDb(-6.0f, samples.data(), 3);
        QCOMPARE(samples, (QVector<short> { 501, 1000 }));
    }

    void windowGrabberCopiesTheClientArea()
    {
        QWidget window;
        window.setAttribute(Qt::WA_OpaquePaintEvent, false);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(12, 200, 99));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.setGeometry(40, 30, 160, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The size is taken from the window at this moment, so the window has to be laid out and
        // exposed first.
        GdiWindowGrabberPtr grabber(createGdiWindowGrabber(window.winId()));
        QVERIFY(grabber);
        QCOMPARE(QSize(grabber->width, grabber->height), QSize(160, 100));
        // Pixels are read as 0xAARRGGBB words: red 12, green 200, blue 99. The comparison masks
        // out the top byte, so alpha does not matter.
        const quint32 expected = 0xFF000000u | (12u << 16) | (200u << 8) | 99u;
        // Grabs afresh at each call, which lets the QTRY macros below repeat it until the window
        // has actually been painted.
        auto everyPixelPainted = [&] {
            const auto *pixels = reinterpret_cast<const quint32 *>(grabGdiWindow(grabber.get()));
            for (int i = 0; i < grabber->width * grabber->height; ++i)
                if ((pixels[i] & 0xFFFFFF) != (expected & 0xFFFFFF))
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(everyPixelPainted(), 5000);

        // Grown later: the grabber keeps its first size and writes nothing past its buffer.
        window.resize(300, 200);
        QTest::qWait(50);
        QVERIFY(grabGdiWindow(grabber.get()));
        // 160 * 100 pixels of 4 bytes are 64000 bytes, the same as before the window grew.
        QCOMPARE(grabber->pixels.size(), size_t(160 * 100 * 4));
        QTRY_VERIFY_WITH_TIMEOUT(everyPixelPainted(), 5000);
    }

    void windowGrabberRefusesAMissingWindow()
    {
        // An id that belongs to no window must give a null pointer at creation, not a grabber that
        // fails later.
        QVERIFY(!createGdiWindowGrabber(0x3ffffff));
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    // A full QApplication is needed here because the grabber test creates a QWidget.
    QApplication app(argc, argv);
    TestMediaHelpers test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_media_helpers.moc"
