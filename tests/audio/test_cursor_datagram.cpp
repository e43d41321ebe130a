/*
 * Checks how a pointer position and its image become a datagram: positions are scaled to a 1920 x
 * 1080 picture, the image becomes a small PNG, and both are packed behind a fixed header. Expected
 * bytes and positions are written out, so a change in layout or rounding shows up here.
 */
#include "CursorDatagram.h"
#include "CursorShape.h"
#include "TestEnv.h"

#include <QRandomGenerator>
#include <QtTest>

class TestCursorDatagram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    void scalesPositions_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("1080p centre") << QPoint(960, 540) << QSize(1920, 1080) << QPoint(960, 540);
        // The factor is 1.5: 1279 gives 1918.5 and 719 gives 1078.5, both rounded up.
        QTest::newRow("720p corner") << QPoint(1279, 719) << QSize(1280, 720) << QPoint(1919, 1079);
        // The factor is 1, yet -5 becomes -4, as when half is added and the sum -4.5 is cut
        // towards zero.
        QTest::newRow("hot spot past the edge") << QPoint(-5, -5) << QSize(1920, 1080) << QPoint(-4, -4);
        // 1400 x 1.5 = 2100: positions beyond the picture are not clamped.
        QTest::newRow("right of the primary") << QPoint(1400, 0) << QSize(1280, 720) << QPoint(2100, 0);
    }
    void scalesPositions()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QSize, screen);
        QFETCH(QPoint, expected);
        QCOMPARE(scaleCursorPosition(pixel, screen), expected);
    }

    void datagramBytes()
    {
        CursorDatagram datagram;
        datagram.visible = true;
        datagram.x = -4;
        datagram.y = 1079;
        datagram.png = "PNG";
        // The fields are 32-bit little-endian: visible, x, y and PNG length, so -4 is fcffffff and
        // 1079 (0x437) is 37040000. With the leading four bytes and twelve zero bytes the header
        // is 32 bytes long.
        QCOMPARE(datagram.bytes(), QByteArray::fromHex("29290000" "01000000" "fcffffff" "37040000" "03000000"
                                                       "000000000000000000000000")
                                       + "PNG");
        CursorDatagram hidden;
        QCOMPARE(hidden.bytes(), QByteArray::fromHex("29290000") + QByteArray(28, '\0'));
        // A shape larger than one datagram can carry is left out.
        hidden.png = QByteArray(65507 - 31, 'x');
        // 32 + 65476 is one byte over 65507, the largest UDP payload over IPv4, so the header goes
        // alone. One byte less fits exactly.
        QCOMPARE(hidden.bytes().size(), 32);
        hidden.png.chop(1);
        QCOMPARE(hidden.bytes().size(), 65507);
    }

    void shapesStaySmall()
    {
        QImage arrow(12, 19, QImage::Format_ARGB32_Premultiplied);
        arrow.fill(Qt::transparent);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x <= qMin(y, 11); ++x)
                arrow.setPixel(x, y, x == 0 || x == qMin(y, 11) ? 0xff000000 : 0xffffffff);
        const QByteArray small = cursorShapePng(arrow);
        QVERIFY(small.size() <= 1350);
        QCOMPARE(QImage::fromData(small, "PNG").size(), arrow.size());

        QImage noise(64, 48, QImage::Format_ARGB32_Premultiplied);
        // A fixed seed gives the same picture on each run.
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xff000000);
        const QByteArray shrunk = cursorShapePng(noise);
        // Noise hardly compresses, so the picture shrinks to a quarter of each side, keeping its
        // 4:3 shape.
        QCOMPARE(QImage::fromData(shrunk, "PNG").size(), QSize(16, 12));
        QVERIFY(cursorShapePng(QImage()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCursorDatagram)
#include "test_cursor_datagram.moc"
