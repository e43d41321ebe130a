/*
 * Draws on ScribbleArea with simulated mouse events and checks two results side by side: the
 * pixels of its canvas image and the exact bytes the scripted box received. init() builds a new
 * box, command channel and overlay for each test and joins them; cleanup() takes them down in
 * reverse. The canvas has half the receiver's width and height, so a stroke point at (100,100)
 * must arrive as 200 200. A stroke travels as a pen style, a press, its moves and a release, while
 * local wipes stay off the wire.
 */
#include "BoxCommandChannel.h"
#include "MouseInput.h"
#include "PreviewDrawWidget.h"
#include "ReceiverBox.h"
#include "ScribbleArea.h"
#include "TestEnv.h"
#include "desktop_eventhelper.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// Black with alpha 1 of 255. blank() compares exactly, so a fully transparent pixel would count as
// painted.
constexpr QRgb kBackground = 0x01000000;
const QColor kDefaultPen(234, 102, 102);

// Some pixel within one pixel of the point has the colour.
bool paintedNear(const QImage &image, const QPoint &point, const QColor &color)
{
    // Looks at the 3 x 3 block around the point and wants the exact colour, so half-blended edge
    // pixels do not count. The point has to lie at least one pixel inside the image, since the
    // result of pixel() is undefined outside it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(point + QPoint(dx, dy)) == color.rgba())
                return true;
    return false;
}

bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBackground)
                return false;
    return true;
}

// Phase 0 is the press, 2 a move and 1 the release. The position is in receiver space, so callers
// pass twice the canvas position: a press at (10,20) is paint('0', 20, 40).
QByteArray paint(char phase, int x, int y)
{
    return QByteArray("PAINT_MSG\r\n") + phase + ' ' + QByteArray::number(x) + ' ' + QByteArray::number(y) + "\r\n\r\n";
}

// The colour goes out as a signed decimal number with alpha in the top byte, so opaque colours
// come out negative.
QByteArray penStyle(const QColor &color, int width)
{
    return "PEN_STYLE\r\n" + QByteArray::number(static_cast<int>(color.rgba())) + "\r\n" + QByteArray::number(width)
        + "\r\n\r\n";
}
} // namespace

// The overlay over a 640 x 360 picture (half the receiver's 1280 x 720 space), attached to
// the command channel of the scripted box.
class TestScribbleArea : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void strokeIsDrawnSmoothedAndSent();
    void defaultPenValueAndChosenPen();
    void otherButtonsNeitherDrawNorSend();
    void wipedTwoSecondsAfterTheStrokeEnds();
    void pressWithinTheDelayKeepsEarlierStrokes();
    void overlayResizeWipesLocallyOnly();
    void clearAndDetach();
    void canvasGrowsWithMarginAndNeverShrinks();

private:
    ScribbleArea *canvas() const { return m_overlay->canvas(); }
    QByteArray wire() const { return m_box->commandChannel().allReceived(); }
    void stroke(const QList<QPoint> &points);

    std::unique_ptr<ReceiverBox> m_box;
    std::unique_ptr<desktop_eventhelper> m_helper;
    std::unique_ptr<PreviewDrawWidget> m_overlay;
};

void TestScribbleArea::init()
{
    m_box = std::make_unique<ReceiverBox>();
    QVERIFY(m_box->commandChannel().listen());
    m_helper = std::make_unique<desktop_eventhelper>(m_box->address().toString());
    m_helper->start();
    QVERIFY(m_box->commandChannel().waitForClient(corvane::test::kWaitMs));
    m_overlay = std::make_unique<PreviewDrawWidget>(nullptr);
    m_overlay->resize(640, 360);
    m_overlay->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_overlay.get()));
    QTRY_COMPARE(canvas()->size(), QSize(640, 360));
    // Attached last, with the canvas already at 640 x 360, so the factor of two holds from the
    // first stroke.
    m_overlay->setEventHelper(m_helper.get());
}

void TestScribbleArea::cleanup()
{
    // The overlay was given a plain pointer to the helper, so it goes first; the helper is
    // connected to the box, so the box goes last.
    m_overlay.reset();
    m_helper.reset();
    m_box.reset();
}

// The last point is used for the release alone and gets no move of its own, so two equal points
// make a click. The list must not be empty.
void TestScribbleArea::stroke(const QList<QPoint> &points)
{
    mouse_input::press(canvas(), points.first());
    for (int i = 1; i < points.size() - 1; ++i)
        mouse_input::move(canvas(), points.at(i));
    mouse_input::release(canvas(), points.last());
}

void TestScribbleArea::strokeIsDrawnSmoothedAndSent()
{
    // The second move repeats the first position: it adds no curve but is still sent.
    stroke({ { 100, 100 }, { 120, 100 }, { 120, 100 }, { 140, 110 }, { 160, 110 } });
    const QByteArray expected = penStyle(kDefaultPen, 3) + paint('0', 200, 200) + paint('2', 240, 200)
        + paint('2', 240, 200) + paint('2', 280, 220) + paint('1', 320, 220);
    QTRY_COMPARE(wire(), expected);

    const QImage drawn = canvas()->canvas();
    // Curves through the midpoints (110,100) and (130,105), a straight piece to the release.
    QVERIFY(paintedNear(drawn, { 105, 100 }, kDefaultPen));
    QVERIFY(paintedNear(drawn, { 130, 105 }, kDefaultPen));
    QVERIFY(paintedNear(drawn, { 160, 110 }, kDefaultPen));
    QVERIFY(!paintedNear(drawn, { 130, 130 }, kDefaultPen));
    QCOMPARE(drawn.pixel(300, 300), kBackground);
    // grab() renders the widget, so the stroke is checked as displayed and not just in the stored
    // image.
    QVERIFY(paintedNear(canvas()->grab().toImage(), { 130, 105 }, kDefaultPen));

    // A click without movement still sends the pen style, the press and the release.
    stroke({ { 10, 20 }, { 10, 20 } });
    QTRY_COMPARE(wire(), expected + penStyle(kDefaultPen, 3) + paint('0', 20, 40) + paint('1', 20, 40));
}

void TestScribbleArea::defaultPenValueAndChosenPen()
{
    // The default pen as the receiver gets it: 0xFFEA6666 as a signed number, 3 pixels wide.
    stroke({ { 0, 10 }, { 30, 10 }, { 60, 10 } });
    // Written out instead of built with penStyle(), so that the number the helper makes is checked
    // too.
    const QByteArray defaultStroke = QByteArray("PEN_STYLE\r\n-1415578\r\n3\r\n\r\n") + paint('0', 0, 20)
        + paint('2', 60, 20) + paint('1', 120, 20);
    QCOMPARE(canvas()->canvas().pixel(40, 10), QRgb(0xFFEA6666));
    QTRY_COMPARE(wire(), defaultStroke);

    const QColor blue(62, 156, 255);
    m_overlay->setPenColor(blue);
    stroke({ { 0, 0 }, { 30, 0 }, { 60, 0 } });
    QTRY_COMPARE(wire(),
        defaultStroke + QByteArray("PEN_STYLE\r\n-12673793\r\n3\r\n\r\n") + paint('0', 0, 0) + paint('2', 60, 0)
            + paint('1', 120, 0));
    // The stroke runs along y = 0; asking at y = 1 keeps the 3 x 3 block inside the image.
    QVERIFY(paintedNear(canvas()->canvas(), { 40, 1 }, blue));
}

void TestScribbleArea::otherButtonsNeitherDrawNorSend()
{
    for (Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        mouse_input::press(canvas(), { 50, 50 }, button);
        mouse_input::move(canvas(), { 90, 90 }, button);
        mouse_input::release(canvas(), { 90, 90 }, button);
    }
    // Moves without a press on the canvas draw nothing either.
    mouse_input::move(canvas(), { 100, 100 });
    QVERIFY(blank(canvas()->canvas()));
    // This stroke is a marker: a wire that holds it and nothing before it shows that the events
    // above sent nothing, without a fixed wait.
    stroke({ { 1, 1 }, { 1, 1 } });
    QTRY_COMPARE(wire(), penStyle(kDefaultPen, 3) + paint('0', 2, 2) + paint('1', 2, 2));
}

void TestScribbleArea::wipedTwoSecondsAfterTheStrokeEnds()
{
    stroke({ { 100, 100 }, { 200, 100 }, { 300, 100 } });
    QElapsedTimer sinceRelease;
    sinceRelease.start();
    // Without this check, a stroke that was not drawn at all would pass as wiped.
    QVERIFY(paintedNear(canvas()->canvas(), { 200, 100 }, kDefaultPen));
    QVERIFY(corvane::test::waitUntil([&] { return blank(canvas()->canvas()); }, corvane::test::kWaitMs));
    QVERIFY2(sinceRelease.elapsed() >= 1900, qPrintable(QString::number(sinceRelease.elapsed())));
    QVERIFY2(sinceRelease.elapsed() <= 7000, qPrintable(QString::number(sinceRelease.elapsed())));
    // Nothing goes to the receiver for a local wipe.
    QVERIFY(!wire().contains("CLEAR"));
}

void TestScribbleArea::pressWithinTheDelayKeepsEarlierStrokes()
{
    stroke({ { 100, 100 }, { 200, 100 }, { 300, 100 } });
    QTest::qWait(1000);
    stroke({ { 100, 200 }, { 200, 200 }, { 300, 200 } });
    // The first wipe was due at 2000 ms, but the press at about 1000 ms put it off. The next one
    // is due 2000 ms after the second release, at about 3000 ms, and takes both strokes.
    QTest::qWait(1500);
    // 2500 ms after the first stroke, 1500 ms after the second: both still there.
    QVERIFY(paintedNear(canvas()->canvas(), { 200, 100 }, kDefaultPen));
    QVERIFY(paintedNear(canvas()->canvas(), { 200, 200 }, kDefaultPen));
    QVERIFY(corvane::test::waitUntil([&] { return blank(canvas()->canvas()); }, corvane::test::kWaitMs));
}

void TestScribbleArea::overlayResizeWipesLocallyOnly()
{
    stroke({ { 100, 100 }, { 200, 100 }, { 300, 100 } });
    m_overlay->resize(600, 300);
    // No event loop runs between the resize and this check, so the wipe has to be done before
    // resize() returns.
    QVERIFY(blank(canvas()->canvas()));
    QTest::qWait(100);
    QVERIFY(!wire().contains("CLEAR"));
}

void TestScribbleArea::clearAndDetach()
{
    stroke({ { 100, 100 }, { 200, 100 }, { 300, 100 } });
    m_overlay->clearDrawing();
    QVERIFY(blank(canvas()->canvas()));
    QTRY_VERIFY(wire().endsWith(paint('1', 600, 200) + "CLEAR\r\ntrue\r\n\r\n"));

    // Hiding wipes and sends nothing; detaching also hides and forgets the channel, after
    // which strokes are drawn locally only.
    stroke({ { 10, 10 }, { 20, 10 }, { 30, 10 } });
    QTRY_VERIFY(wire().endsWith(paint('1', 60, 20)));
    m_overlay->hideDrawing();
    QVERIFY(!m_overlay->isVisible());
    QVERIFY(blank(canvas()->canvas()));
    m_overlay->show();
    m_overlay->detachEventHelper();
    QVERIFY(!m_overlay->isVisible());
    // Taken after the detach: from here on the wire must not grow, neither from strokes nor from
    // clearDrawing().
    const QByteArray before = wire();
    m_overlay->show();
    stroke({ { 100, 300 }, { 200, 300 }, { 300, 300 } });
    m_overlay->clearDrawing();
    stroke({ { 100, 300 }, { 200, 300 }, { 300, 300 } });
    QVERIFY(paintedNear(canvas()->canvas(), { 200, 300 }, kDefaultPen));
    QTest::qWait(200);
    QCOMPARE(wire(), before);
}

void TestScribbleArea::canvasGrowsWithMarginAndNeverShrinks()
{
    ScribbleArea area(nullptr);
    QVERIFY(area.canvas().isNull());
    // Each pair is a widget size and the canvas size expected for it. A side that no longer fits
    // grows to the widget's side plus 128: 400 x 300 gives 528 x 428, a width of 500 still fits,
    // and 600 gives 728 while the height stays at 428.
    const QList<QPair<QSize, QSize>> steps = {
        { { 400, 300 }, { 528, 428 } },
        { { 500, 300 }, { 528, 428 } },
        { { 600, 300 }, { 728, 428 } },
        { { 100, 100 }, { 728, 428 } },
    };
    for (const auto &step : steps) {
        area.resize(step.first);
        area.show();
        QTRY_COMPARE(area.size(), step.first);
        QCOMPARE(area.canvas().size(), step.second);
        QCOMPARE(area.canvas().format(), QImage::Format_ARGB32);
    }
    // No pixel is fully transparent: the background is black with alpha 1.
    QVERIFY(blank(area.canvas()));
}

QTEST_MAIN(TestScribbleArea)
#include "test_scribble_area.moc"
