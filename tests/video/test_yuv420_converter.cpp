#include "FFmpegHandles.h"
#include "TestEnv.h"
#include "Yuv420Converter.h"

#include <QImage>
#include <QtTest>

namespace
{

// BT.601, limited range, in the integer form every converter of this kind rounds to.
int lumaOf(QRgb c) { return ((66 * qRed(c) + 129 * qGreen(c) + 25 * qBlue(c) + 128) >> 8) + 16; }
int blueDifferenceOf(QRgb c) { return ((-38 * qRed(c) - 74 * qGreen(c) + 112 * qBlue(c) + 128) >> 8) + 128; }
int redDifferenceOf(QRgb c) { return ((112 * qRed(c) - 94 * qGreen(c) - 18 * qBlue(c) + 128) >> 8) + 128; }

AVFramePtr yuvFrame(QSize size)
{
    AVFramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    av_frame_get_buffer(frame.get(), 0);
    return frame;
}

// Largest difference of a plane from a flat value.
int worstOf(const AVFrame &frame, int plane, int expected)
{
    const int width = plane == 0 ? frame.width : (frame.width + 1) / 2;
    const int height = plane == 0 ? frame.height : (frame.height + 1) / 2;
    int worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            worst = qMax(worst, qAbs(frame.data[plane][y * frame.linesize[plane] + x] - expected));
    return worst;
}

} // namespace

class TestYuv420Converter : public QObject
{
    Q_OBJECT
private slots:
    // Flat colours, at the same size (the direct path) and scaled: a wrong channel order,
    // matrix or range moves every value by far more than the rounding allows.
    void flatColours_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QSize>("target");
        const QSize same(64, 48);
        const QSize smaller(40, 30);
        for (const QSize &target : { same, smaller }) {
            const char *suffix = target == same ? "as is" : "scaled";
            for (const QColor &colour : { QColor(Qt::white), QColor(Qt::black), QColor(Qt::red), QColor(Qt::green),
                     QColor(Qt::blue), QColor(255, 128, 0) })
                QTest::addRow("%s %s", qPrintable(colour.name()), suffix) << colour << target;
        }
    }
    void flatColours()
    {
        QFETCH(QColor, colour);
        QFETCH(QSize, target);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        Yuv420Converter converter;
        QVERIFY(converter.init(picture.width(), picture.height(), target.width(), target.height()));
        AVFramePtr frame = yuvFrame(target);
        converter.convert(picture.constBits(), int(picture.bytesPerLine()), frame.get());
        const QRgb rgb = colour.rgb();
        QVERIFY(worstOf(*frame, 0, lumaOf(rgb)) <= 1);
        QVERIFY(worstOf(*frame, 1, blueDifferenceOf(rgb)) <= 2);
        QVERIFY(worstOf(*frame, 2, redDifferenceOf(rgb)) <= 2);
    }

    // At the same size every luma sample comes from its own pixel: a converter that
    // filters or shifts (as a fast bilinear pass at 1:1 does) blurs the edges of text.
    void lumaIsPerPixelAtTheSameSize()
    {
        QImage picture(66, 34, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, ((x + y) % 3 == 0) ? qRgb(250, 250, 250) : qRgb((x * 37) & 255, y * 7, 90));
        Yuv420Converter converter;
        QVERIFY(converter.init(picture.width(), picture.height(), picture.width(), picture.height()));
        AVFramePtr frame = yuvFrame(picture.size());
        converter.convert(picture.constBits(), int(picture.bytesPerLine()), frame.get());
        int worst = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                worst = qMax(worst, qAbs(frame->data[0][y * frame->linesize[0] + x] - lumaOf(picture.pixel(x, y))));
        QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    }

    void unusableSizesRefused()
    {
        Yuv420Converter converter;
        QVERIFY(!converter.init(0, 48, 64, 48));
        QVERIFY(!converter.init(64, 48, 64, -2));
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestYuv420Converter test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_yuv420_converter.moc"
