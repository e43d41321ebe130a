#include "GdiWindowGrabber.h"
#include "InputInjector.h"
#include "LogCapture.h"
#include "TestEnv.h"
#include "desktop_grab.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// As 0xRRGGBB, which is how a grabbed pixel (blue, green, red, unused) reads as a 32-bit word.
constexpr quint32 kWindowColour = 0x0C6463;
constexpr quint32 kCursorColour = 0xFF0000; // the pointer image is plain red
const QRect kWindowGeometry(40, 30, 160, 100);

quint32 pixelAt(const unsigned char *pixels, int width, QPoint point)
{
    return reinterpret_cast<const quint32 *>(pixels)[point.y() * width + point.x()] & 0xFFFFFF;
}

} // namespace

// Under a private X server of 320 x 240: one window of a known colour whose pointer is a red
// square; the pointer is moved with XTest and the grabbed pictures are checked pixel by pixel.
class TestDesktopGrab : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_window.setAutoFillBackground(true);
        QPalette palette = m_window.palette();
        palette.setColor(QPalette::Window, QColor(QRgb(kWindowColour)));
        m_window.setPalette(palette);
        QPixmap square(8, 8);
        square.fill(QColor(QRgb(kCursorColour)));
        m_window.setCursor(QCursor(square, 0, 0));
        m_window.setGeometry(kWindowGeometry);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        m_injector = corvane::platform::InputInjector::open();
        QVERIFY(m_injector);
        // The pointer's top-left pixel lands 50 x 40 into the window.
        m_injector->movePointer(m_window.mapToGlobal(QPoint(50, 40)));
    }

    // The cursor lands where the pointer is inside the window, not at its desktop position.
    void windowPictureCarriesTheCursor()
    {
        GdiWindowGrabberPtr grabber(createGdiWindowGrabber(m_window.winId()));
        QVERIFY(grabber);
        const int width = grabber->width;
        auto pixel = [&](QPoint point) { return pixelAt(grabber->pixels.data(), width, point); };

        grabber->drawCursor = true;
        QTRY_COMPARE_WITH_TIMEOUT((grabGdiWindow(grabber.get()), pixel(QPoint(50, 40))), kCursorColour, 5000);
        QCOMPARE(pixel(QPoint(57, 47)), kCursorColour);
        QCOMPARE(pixel(QPoint(49, 40)), kWindowColour);
        QCOMPARE(pixel(QPoint(58, 48)), kWindowColour);
        QCOMPARE(pixel(QPoint(90, 70)), kWindowColour); // the pointer's desktop position

        grabber->drawCursor = false;
        grabGdiWindow(grabber.get());
        QCOMPARE(pixel(QPoint(50, 40)), kWindowColour);
    }

    void workerHandsOverScreenFrames()
    {
        desktop_grab grab(30);
        QVERIFY(!grab.takeFrame());
        grab.setDrawCursor(true);
        grab.startGrab();
        const QPoint pointer = m_window.mapToGlobal(QPoint(50, 40));
        QSize size;
        quint32 lastPixel = 0;
        // The newest frame's pixel under the pointer, kept while no new frame comes.
        auto pointerPixel = [&] {
            if (const unsigned char *frame = grab.takeFrame(&size))
                lastPixel = pixelAt(frame, size.width(), pointer);
            return lastPixel;
        };
        QTRY_COMPARE_WITH_TIMEOUT(pointerPixel(), kCursorColour, 5000);
        QCOMPARE(size, QSize(320, 240));

        grab.setDrawCursor(false);
        QTRY_COMPARE_WITH_TIMEOUT(pointerPixel(), kWindowColour, 5000);

        grab.stopGrab();
        grab.takeFrame();
        const int frames = grab.frameCount();
        QVERIFY(frames >= 2);
        QTest::qWait(100);
        QVERIFY(!grab.takeFrame());
        QCOMPARE(grab.frameCount(), frames);
    }

    // A frame rate of 0 grabs once a second instead of dividing by zero.
    void zeroFrameRateGrabsOnceASecond()
    {
        desktop_grab grab(0);
        grab.startGrab();
        QTRY_VERIFY_WITH_TIMEOUT(grab.frameCount() == 1, 5000);
        QVERIFY(grab.takeFrame());
        QVERIFY(!grab.takeFrame());
        grab.stopGrab();
    }

    void startsAndStopsWithoutADesktop()
    {
        LogCapture log;
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ""); // read when the worker thread opens its own connection
        desktop_grab grab(30);
        grab.startGrab();
        QVERIFY(log.waitFor("desktop_grab: no desktop to grab", 5000));
        qputenv("DISPLAY", display);
        QTest::qWait(50);
        QVERIFY(!grab.takeFrame());
        grab.stopGrab();
        QCOMPARE(grab.frameCount(), 0);
    }

private:
    QWidget m_window;
    std::unique_ptr<corvane::platform::InputInjector> m_injector;
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QApplication app(argc, argv);
    TestDesktopGrab test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_grab.moc"
