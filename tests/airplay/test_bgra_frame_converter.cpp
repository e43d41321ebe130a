/*
 * Checks the conversion of decoded YUV pictures to BGRA at the size of the view: colours,
 * dimensions, lifetime of the results and refusal of unusable input. Each test builds a picture of
 * one flat colour, converts it and looks at the resulting image, so any wrong plane, stride or
 * colour matrix shows as a wrong colour.
 */
#include "BgraFrameConverter.h"
#include "FFmpegHandles.h"
#include "MirrorPictures.h"
#include "TestEnv.h"

#include <QtTest>

namespace
{

// A decoded picture of one flat colour (BT.601, limited range) in the given format.
VideoFrame flatFrame(QSize size, AVPixelFormat format, QColor colour)
{
    // Maps 0..255 colours to luma 16..235 and chroma 16..240 centred on 128. Pure red gives y 81,
    // u 90, v 240.
    const double r = colour.red(), g = colour.green(), b = colour.blue();
    const int y = qRound(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
    const int u = qRound(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
    const int v = qRound(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
    // Format and size must be set before av_frame_get_buffer, which works out the planes and their
    // line sizes from them.
    AVFramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = size.width();
    frame->height = size.height();
    av_frame_get_buffer(frame.get(), 0);
    // 4:2:0 has half as many chroma rows, rounded up so that an odd last row is covered: 37 rows
    // need 19. 4:4:4 has as many as luma.
    const int chromaRows = format == AV_PIX_FMT_YUV420P ? (size.height() + 1) / 2 : size.height();
    // Whole lines are filled, padding included, which is harmless as the colour is the same
    // everywhere.
    memset(frame->data[0], y, size_t(frame->linesize[0]) * size_t(size.height()));
    memset(frame->data[1], u, size_t(frame->linesize[1]) * size_t(chromaRows));
    memset(frame->data[2], v, size_t(frame->linesize[2]) * size_t(chromaRows));
    return VideoFrame::fromAVFrame(frame.get());
}

// The two opposite corner pixels are checked as well, since scaling errors tend to show at the
// edges.
bool isFlat(const QImage &image, const QColor &colour)
{
    return mirror_pictures::showsQuadrants(image, colour, colour, colour, colour)
        && mirror_pictures::near(image.pixelColor(0, 0), colour)
        && mirror_pictures::near(image.pixelColor(image.width() - 1, image.height() - 1), colour);
}

} // namespace

class TestBgraFrameConverter : public QObject
{
    Q_OBJECT
private slots:
    void convertsToTheViewSize_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("view");
        QTest::newRow("4:2:0 scaled down") << int(AV_PIX_FMT_YUV420P) << QSize(192, 108) << QSize(128, 72);
        // A row of 130 pixels takes 520 bytes, not a multiple of 16, so lines may carry padding
        // that a reader has to skip.
        QTest::newRow("4:2:0 scaled up") << int(AV_PIX_FMT_YUV420P) << QSize(64, 36) << QSize(130, 74);
        QTest::newRow("4:2:0 as is") << int(AV_PIX_FMT_YUV420P) << QSize(128, 72) << QSize(128, 72);
        QTest::newRow("4:4:4 scaled") << int(AV_PIX_FMT_YUV444P) << QSize(192, 108) << QSize(128, 72);
    }
    void convertsToTheViewSize()
    {
        QFETCH(int, format);
        QFETCH(QSize, source);
        QFETCH(QSize, view);
        // One converter serves all four colours, so the later ones also test its reuse for the
        // same sizes.
        BgraFrameConverter converter;
        for (const QColor &colour : { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::white) }) {
            const VideoFrame converted = converter.convert(flatFrame(source, AVPixelFormat(format), colour), view);
            QCOMPARE(converted.pixelFormat(), int(AV_PIX_FMT_BGRA));
            QCOMPARE(QSize(converted.width(), converted.height()), view);
            QVERIFY2(isFlat(converted.toImage(), colour), qPrintable(colour.name()));
        }
    }

    // Pictures come from a pool: one still shown must never be handed out again and
    // overwritten, and an image of it stays valid after the converter and the frame are gone.
    void heldPicturesStayIntact()
    {
        // Held in two forms, an image and a frame, since each must keep its pixels alive by its
        // own means once the inner scope ends.
        QImage first;
        VideoFrame second;
        {
            BgraFrameConverter converter;
            first = converter.convert(flatFrame(QSize(64, 36), AV_PIX_FMT_YUV420P, Qt::red), QSize(32, 18)).toImage();
            second = converter.convert(flatFrame(QSize(64, 36), AV_PIX_FMT_YUV420P, Qt::blue), QSize(32, 18));
            // These results are dropped at once, so their memory can be reused. Had the red or
            // blue picture been given back too early, green would be written over it.
            for (int i = 0; i < 4; ++i)
                converter.convert(flatFrame(QSize(64, 36), AV_PIX_FMT_YUV420P, Qt::green), QSize(32, 18));
        }
        QVERIFY(isFlat(first, Qt::red));
        QVERIFY(isFlat(second.toImage(), Qt::blue));
    }

    void emptyOrUnusableGivesNothing()
    {
        BgraFrameConverter converter;
        QVERIFY(!converter.convert(VideoFrame(), QSize(32, 18)).isValid());
        // A good frame, so that in the two checks below only the target size can be the cause of
        // the refusal.
        const VideoFrame frame = flatFrame(QSize(64, 36), AV_PIX_FMT_YUV420P, Qt::red);
        QVERIFY(!converter.convert(frame, QSize(0, 18)).isValid());
        QVERIFY(!converter.convert(frame, QSize(32, -1)).isValid());
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestBgraFrameConverter test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_bgra_frame_converter.moc"
