/*
 * Tests the picture source and the measuring tools of the cast bench: the time code stripe, the
 * scene renderer, the splitting into access units and the picture comparison. A tick is painted
 * into the picture's stripe, and the picture goes through H.264 and back. The tick read from the
 * decoded luma then tells which scene to render again as the reference. This works only because a
 * scene depends on nothing but its kind, size and tick, which has a test of its own.
 */
#include "AccessUnits.h"
#include "FFmpegHandles.h"
#include "SwsContextHandle.h"
#include "PictureCompare.h"
#include "SceneRenderer.h"
#include "TestEnv.h"
#include "TimeCode.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <QGuiApplication>
#include <QtTest>

// QFETCH and addColumn need the enum as a metatype, and the macro must stand outside any
// namespace.
Q_DECLARE_METATYPE(SceneKind)

namespace {
// Luma of a stripe painted into 32-bit pixels, as a limited-range encoder would see it.
QVector<uint8_t> stripeLuma(uint32_t tick)
{
    QImage image(TimeCode::kStripeWidth, TimeCode::kCellHeight, QImage::Format_RGB32);
    TimeCode::paint(tick, image.bits(), image.bytesPerLine());
    QVector<uint8_t> luma(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            luma[y * image.width() + x] = qRed(image.pixel(x, y)) ? 235 : 16;
    return luma;
}

// Encodes pictures of the scene the way the peers do and decodes them again.
class H264RoundTrip {
public:
    // Failures are not reported here but gathered in m_opened, so callers must check opened()
    // before they encode or decode.
    explicit H264RoundTrip(QSize size)
    {
        const AVCodec *encoder = avcodec_find_encoder_by_name("libx264");
        m_encoder.reset(avcodec_alloc_context3(encoder));
        m_encoder->width = size.width();
        m_encoder->height = size.height();
        m_encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        m_encoder->time_base = {1, 25};
        m_encoder->bit_rate = 5068800;
        // Without B-frames, and with zerolatency below, a picture comes out at once and in order.
        // The test relies on this when it pairs unit i with tick i.
        m_encoder->max_b_frames = 0;
        // Options private to x264 have to be set before avcodec_open2(), which reads them.
        av_opt_set(m_encoder->priv_data, "preset", "superfast", 0);
        av_opt_set(m_encoder->priv_data, "tune", "zerolatency", 0);
        m_opened = avcodec_open2(m_encoder.get(), encoder, nullptr) == 0;
        const AVCodec *decoder = avcodec_find_decoder(AV_CODEC_ID_H264);
        m_decoder.reset(avcodec_alloc_context3(decoder));
        m_opened = m_opened && avcodec_open2(m_decoder.get(), decoder, nullptr) == 0;
        // Format_RGB32 lies in memory as B, G, R and a filler byte on little-endian machines,
        // hence BGRA. The scaler keeps the size and changes just the pixel format.
        m_scaler.reset(sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(), size.height(),
                                      AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    }
    bool opened() const { return m_opened; }

    // The picture must have the size given to the constructor, and pts must grow from call to
    // call. The result is empty if the encoder has no packet ready.
    QByteArray encode(const QImage &picture, int64_t pts)
    {
        AVFramePtr frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = picture.width();
        frame->height = picture.height();
        frame->pts = pts;
        // The buffer is sized from the format, width and height, so they are set first.
        av_frame_get_buffer(frame.get(), 32);
        const uint8_t *source[1] = {picture.constBits()};
        const int stride[1] = {int(picture.bytesPerLine())};
        sws_scale(m_scaler.get(), source, stride, 0, picture.height(), frame->data, frame->linesize);
        avcodec_send_frame(m_encoder.get(), frame.get());
        AVPacketPtr packet(av_packet_alloc());
        QByteArray out;
        while (avcodec_receive_packet(m_encoder.get(), packet.get()) == 0) {
            out.append(reinterpret_cast<const char *>(packet->data), packet->size);
            av_packet_unref(packet.get());
        }
        return out;
    }

    // Expects one whole access unit and gives back its picture, or null if the decoder refuses the
    // unit or has no picture ready. Units must come in stream order, as later ones may refer to
    // earlier pictures.
    AVFramePtr decode(const QByteArray &unit)
    {
        AVPacketPtr packet(av_packet_alloc());
        // The data is copied because av_new_packet() adds the zeroed padding that the decoder may
        // read past the end.
        av_new_packet(packet.get(), unit.size());
        memcpy(packet->data, unit.constData(), size_t(unit.size()));
        AVFramePtr frame(av_frame_alloc());
        if (avcodec_send_packet(m_decoder.get(), packet.get()) != 0
            || avcodec_receive_frame(m_decoder.get(), frame.get()) != 0)
            return nullptr;
        return frame;
    }

private:
    AVCodecContextPtr m_encoder;
    AVCodecContextPtr m_decoder;
    SwsContextPtr m_scaler;
    bool m_opened = false;
};
}

class TestCastbenchScene : public QObject {
    Q_OBJECT
private slots:
    void timeCodeReadsBack_data()
    {
        QTest::addColumn<uint>("tick");
        QTest::newRow("zero") << 0u;
        QTest::newRow("one") << 1u;
        QTest::newRow("alternating bits") << 0x5A5A5Au;
        // The largest value that fits in 24 bits.
        QTest::newRow("largest") << 0xFFFFFFu;
    }
    void timeCodeReadsBack()
    {
        QFETCH(uint, tick);
        const QVector<uint8_t> luma = stripeLuma(tick);
        const auto read = TimeCode::read(luma.constData(), TimeCode::kStripeWidth, TimeCode::kStripeWidth,
                                         TimeCode::kCellHeight);
        QVERIFY(read);
        QCOMPARE(*read, tick);
    }

    void timeCodeRefusesDamagedStripe()
    {
        QVector<uint8_t> luma = stripeLuma(0x123456);
        // Turn one cell's inner part over: the check byte no longer matches.
        for (int y = 0; y < TimeCode::kCellHeight; ++y)
            for (int x = 5 * TimeCode::kCellWidth; x < 6 * TimeCode::kCellWidth; ++x)
                luma[y * TimeCode::kStripeWidth + x] = luma[y * TimeCode::kStripeWidth + x] > 128 ? 16 : 235;
        QVERIFY(!TimeCode::read(luma.constData(), TimeCode::kStripeWidth, TimeCode::kStripeWidth,
                                TimeCode::kCellHeight));
        QVERIFY(!TimeCode::read(luma.constData(), TimeCode::kStripeWidth, TimeCode::kStripeWidth - 1,
                                TimeCode::kCellHeight));
    }

    void sceneIsAFunctionOfTheTick_data()
    {
        QTest::addColumn<SceneKind>("kind");
        QTest::addColumn<bool>("moves");
        QTest::newRow("static") << SceneKind::Static << false;
        QTest::newRow("desktop") << SceneKind::Desktop << true;
        QTest::newRow("motion") << SceneKind::Motion << true;
    }
    void sceneIsAFunctionOfTheTick()
    {
        QFETCH(SceneKind, kind);
        QFETCH(bool, moves);
        const QSize size(1280, 720);
        QImage first(size, QImage::Format_RGB32);
        QImage again(size, QImage::Format_RGB32);
        QImage later(size, QImage::Format_RGB32);
        // A new renderer for each picture means that equal results cannot come from state kept
        // between calls.
        SceneRenderer(kind, size).render(400, first);
        SceneRenderer(kind, size).render(400, again);
        SceneRenderer(kind, size).render(400 + SceneRenderer::kTicksPerContentFrame, later);
        QCOMPARE(first, again);
        // Below the stripe only the content frame counts.
        const QRect below(0, TimeCode::kCellHeight, size.width(), size.height() - TimeCode::kCellHeight);
        // The stripe shows the tick and so differs even in the static scene; it is cut off before
        // comparing.
        QCOMPARE(first.copy(below) != later.copy(below), moves);
    }

    void scenePicturesSurviveH264_data()
    {
        QTest::addColumn<SceneKind>("kind");
        QTest::newRow("desktop") << SceneKind::Desktop;
        QTest::newRow("motion") << SceneKind::Motion;
    }
    void scenePicturesSurviveH264()
    {
        QFETCH(SceneKind, kind);
        const QSize size(1280, 720);
        H264RoundTrip codec(size);
        QVERIFY(codec.opened());
        const SceneRenderer renderer(kind, size);
        QImage picture(size, QImage::Format_RGB32);
        const uint32_t ticks[] = {960, 964, 968, 1000};
        QByteArray stream;
        for (uint32_t tick : ticks) {
            renderer.render(tick, picture);
            stream += codec.encode(picture, tick);
        }
        const auto units = splitAccessUnits(reinterpret_cast<const uint8_t *>(stream.constData()), size_t(stream.size()));
        QCOMPARE(units.size(), std::size(ticks));
        // The last unit must reach the end of the stream, so no trailing bytes are left out.
        QCOMPARE(units.back().end, size_t(stream.size()));
        PictureCompare compare;
        QImage other(size, QImage::Format_RGB32);
        for (size_t i = 0; i < units.size(); ++i) {
            // A unit runs from begin up to but not including end, so its length is the plain
            // difference.
            const AVFramePtr frame = codec.decode(stream.mid(int(units[i].begin), int(units[i].end - units[i].begin)));
            QVERIFY(frame);
            const auto tick = TimeCode::read(frame->data[0], frame->linesize[0], frame->width, frame->height);
            QVERIFY(tick);
            QCOMPARE(*tick, ticks[i]);
            renderer.render(*tick, picture);
            // A picture of the same scene 40 ticks later, as an example of a wrong match.
            renderer.render(*tick + 40, other);
            const PictureQuality right = compare.compare(picture, *frame);
            const PictureQuality wrong = compare.compare(other, *frame);
            QVERIFY2(right.psnrY > 30, qPrintable(QString::number(right.psnrY)));
            // Over 30 dB alone might also be reached by a similar picture. 3 dB is about half the
            // squared error, so with 36 dB for the right picture the wrong one must stay below 33.
            QVERIFY(right.psnrY > wrong.psnrY + 3);
        }
    }
};

int main(int argc, char **argv)
{
    // Runs before the QGuiApplication exists, which QTEST_MAIN with a call in initTestCase() could
    // not do.
    corvane::test::initTestApplication();
    QGuiApplication app(argc, argv);
    TestCastbenchScene test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_castbench_scene.moc"
