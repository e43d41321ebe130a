/*
 * Drives a DrawWindow with its palette and open button through button clicks and synthesized mouse
 * events, then judges the result by canvas pixels, style sheets, signal counts and visibility.
 * init() builds and shows a new window before each test and each data row, and cleanup() destroys
 * it, so pen, mode and position start from their defaults. Clicks and mouse events are delivered
 * synchronously, which lets a test read its outcome on the next line. Waiting is needed only for
 * the windows to be exposed in init() and for the timed wipe of a stroke.
 */
#include "DrawControlDialog.h"
#include "DrawWindow.h"
#include "NamedChild.h"
#include "OpenWindow.h"
#include "ScribbleArea.h"
#include "TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QtTest>

// The annotation kit on a real X server: a full-screen window with its palette and open
// button, driven the way a presenter drives it.
namespace {

void click(QWidget *parent, const QString &button)
{
    // QPushButton::click() runs the connected slots before it returns, so callers check the effect
    // at once. A misspelt button name ends the whole program in child() instead of failing one
    // test.
    child<QPushButton>(parent, button)->click();
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The event carries the local and the global position, as a real one does. sendEvent()
    // delivers it directly and at once, without the X server, so it reaches a hidden widget too;
    // putAwayAndBringBack() needs that to draw in mouse mode.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A left-button stroke across the canvas, through the points given.
void stroke(QWidget *canvas, const QList<QPoint> &points)
{
    // The list must hold at least one point, because first() and last() need an element. With a
    // single point the stroke is a press and a release at the same place.
    sendMouse(canvas, QEvent::MouseButtonPress, points.first(), Qt::LeftButton, Qt::LeftButton);
    // By Qt's convention a move names no button of its own and reports the left one as held.
    for (const QPoint &point : points.mid(1))
        sendMouse(canvas, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
    // The held set is already empty here, since it describes the state after the release.
    sendMouse(canvas, QEvent::MouseButtonRelease, points.last(), Qt::LeftButton, Qt::NoButton);
}

// The canvas's background: black at alpha 1, so the window keeps taking the mouse.
constexpr QRgb kWiped = 0x01000000;

// True only if every point shows the background. Its negation therefore says that at least one
// point is painted, not that all are.
bool isWiped(const ScribbleArea *canvas, const QList<QPoint> &points)
{
    // The whole value is compared, alpha included: an opaque black pixel is 0xff000000 and does
    // not count as wiped, although its colour part equals that of 0x01000000.
    for (const QPoint &point : points) {
        if (canvas->canvas().pixel(point) != kWiped)
            return false;
    }
    return true;
}

// Returns the style sheet as plain text, so the tests compare it character by character, blanks
// and line ends included.
QString swatchLook(DrawControlDialog *palette)
{
    return child<QLabel>(palette, QStringLiteral("color_current"))->styleSheet();
}

} // namespace

// Each slot starts from the state init() leaves: pen mode, window and palette shown, no stroke on
// the canvas.
class TestAnnotation : public QObject {
    Q_OBJECT
private:
    // Owns the window under test. The three accessors below go through it on each call, so they
    // may be used only between init() and cleanup().
    std::unique_ptr<DrawWindow> m_window;

    DrawControlDialog *palette() const { return m_window->toolPalette(); }
    ScribbleArea *canvas() const { return m_window->drawingCanvas(); }
    OpenWindow *openButton() const { return m_window->reopenButton(); }

private slots:
    void initTestCase() { corvane::test::initTestApplication(); }

    // Runs before each data row as well, so colourButtons() gets ten windows in turn and no row
    // sees the pen colour of the one before.
    void init()
    {
        m_window = std::make_unique<DrawWindow>();
        m_window->show();
        m_window->placeTools();
        palette()->show();
        // show() returns before the X server has mapped the window. Without these waits, checks of
        // geometry, visibility and keys would race with the server.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(QTest::qWaitForWindowExposed(palette()));
    }

    // The old window has to be gone before the next init() puts another full-screen one in its
    // place.
    void cleanup() { m_window.reset(); }

    void windowsCoverAndFloat()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(m_window->size(), screen->geometry().size());
        QCOMPARE(canvas()->size(), screen->geometry().size());
        // All three flags have to be set on each window; further flags are allowed.
        const Qt::WindowFlags floating = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
        for (QWidget *window : { static_cast<QWidget *>(m_window.get()), static_cast<QWidget *>(palette()),
                 static_cast<QWidget *>(openButton()) })
            QCOMPARE(window->windowFlags() & floating, floating);
        // Qt::Tool is made of several bits, and Qt::SplashScreen contains them all, so the mask
        // above cannot tell the two apart. The window type is compared on its own for that reason.
        QCOMPARE(int(m_window->windowType()), int(Qt::Tool));
        QVERIFY(m_window->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(openButton()->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(m_window->cursor().hotSpot(), QPoint(0, 17));
        QVERIFY(!m_window->cursor().pixmap().isNull());

        // Both tools at the top right of the available area, 10 pixels in, 70 down.
        const QRect available = screen->availableGeometry();
        // The x is built from x() and width() because QRect::right() is one less than their sum.
        // With an available area 1920 wide from 0 and a palette 300 wide, the palette stands at
        // 1610. The y is a plain 70, without the top of the available area added.
        QCOMPARE(palette()->pos(), QPoint(available.x() + available.width() - palette()->width() - 10, 70));
        QCOMPARE(openButton()->pos(), QPoint(available.x() + available.width() - openButton()->width() - 10, 70));
        // init() does not show the open button itself, so it must have come up along with the
        // window or with placeTools().
        QVERIFY(openButton()->isVisible());
    }

    void strokeIsDrawnThenWiped()
    {
        // The initial swatch has a style sheet of its own form, unlike the ones the colour buttons
        // set.
        QCOMPARE(swatchLook(palette()), QStringLiteral(" background:red;\n border:none;\n"));
        // The canvas draws in its own colour until a colour button is pressed.
        QCOMPARE(canvas()->penColor(), QColor(234, 102, 102));
        // The points lie 80 pixels apart, and those probed later lie halfway between them, such as
        // 140 between 100 and 180. They are painted only if the canvas joins successive moves by
        // lines.
        const QList<QPoint> points { { 100, 200 }, { 180, 200 }, { 260, 200 }, { 340, 200 } };
        QVERIFY(isWiped(canvas(), points));

        QElapsedTimer sinceRelease;
        stroke(canvas(), points);
        // Started after stroke() returns, so the time measured is never longer than the time since
        // the release. An early wipe cannot hide behind the duration of the stroke.
        sinceRelease.start();
        const QList<QPoint> onTheLine { { 140, 200 }, { 220, 200 }, { 300, 200 } };
        for (const QPoint &point : onTheLine)
            QCOMPARE(QColor(canvas()->canvas().pixel(point)), QColor(234, 102, 102));

        // Still there well before the 2000 ms, gone soon after them.
        QTest::qWait(1500 - int(sinceRelease.elapsed()));
        // On a busy machine the wait can run far over 1500 ms, and the stroke may then be gone
        // rightfully. The check is left out in that case instead of failing at random.
        if (sinceRelease.elapsed() < 1800)
            QVERIFY(!isWiped(canvas(), onTheLine));
        QVERIFY(corvane::test::waitUntil([&] { return isWiped(canvas(), onTheLine); }, corvane::test::kWaitMs));
        // The lower bound catches a wipe that comes too early. It stays 200 ms below the nominal
        // 2000 to leave room for inexact timers.
        QVERIFY(sinceRelease.elapsed() >= 1800);
    }

    void colourButtons_data()
    {
        // The number is the suffix of the button's object name and counts from 1.
        QTest::addColumn<int>("button");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("swatch");
        // QColor(QRgb) ignores the alpha byte and makes an opaque colour, so six hex digits are
        // enough here. The swatch texts differ in blanks and in letter case, and both are part of
        // the comparison.
        const QList<QPair<QColor, const char *>> table {
            { QColor(QRgb(0x000000)), "QLabel { background-color : black;}" },
            { QColor(QRgb(0xff0000)), "QLabel { background-color : red;}" },
            { QColor(QRgb(0x0000ff)), "QLabel { background-color : blue;}" },
            { QColor(QRgb(0x008000)), "QLabel { background-color : green;}" },
            { QColor(QRgb(0xffa500)), "QLabel { background-color : #ffA500;}" },
            { QColor(QRgb(0xffff00)), "QLabel { background-color : yellow;}" },
            { QColor(QRgb(0xb22222)), "QLabel { background-color : #b22222;}" },
            { QColor(QRgb(0x708090)), "QLabel { background-color :#708090 ;}" },
            { QColor(QRgb(0xffffff)), "QLabel { background-color : white;}" },
            { QColor(QRgb(0x00ff7f)), "QLabel { background-color : #00ff7f;}" },
        };
        // The table index counts from 0 and the buttons from 1: index 2 gives the row btn_color_3
        // with blue, the button mouseModeAndBack() presses as well.
        for (int i = 0; i < table.size(); ++i)
            QTest::addRow("btn_color_%d", i + 1) << i + 1 << table.at(i).first << QString::fromLatin1(table.at(i).second);
    }

    void colourButtons()
    {
        QFETCH(int, button);
        QFETCH(QColor, colour);
        QFETCH(QString, swatch);
        // The spy has to exist before the click, as it records only what is emitted after its
        // construction.
        QSignalSpy colours(palette(), &DrawControlDialog::SignalColor);
        click(palette(), QStringLiteral("btn_color_%1").arg(button));
        // One click must emit exactly one signal, and palette swatch and canvas pen both follow it
        // without a further step.
        QCOMPARE(colours.count(), 1);
        QCOMPARE(colours.first().first().value<QColor>(), colour);
        QCOMPARE(swatchLook(palette()), swatch);
        QCOMPARE(canvas()->penColor(), colour);

        stroke(canvas(), { { 50, 50 }, { 90, 50 } });
        // The pixel lies halfway between the two points, so the line itself is probed and not one
        // of its ends.
        QCOMPARE(QColor(canvas()->canvas().pixel(70, 50)), colour);
    }

    void widthSlider()
    {
        auto *slider = child<QSlider>(palette(), QStringLiteral("horizontalSlider"));
        auto *label = child<QLabel>(palette(), QStringLiteral("label_slider"));
        // Slider, label and canvas must agree on 3 before anything is touched, since no signal has
        // been observed that could have brought them into line.
        QCOMPARE(slider->value(), 3);
        QCOMPARE(label->text(), QStringLiteral("3"));
        QCOMPARE(canvas()->penWidth(), 3);
        QSignalSpy widths(palette(), &DrawControlDialog::SignalValue);
        // Goes the way of a page key or a click beside the handle. The step from 3 to 4 shows that
        // the page step is 1.
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(label->text(), QStringLiteral("4"));
        for (const int value : { 20, 1 }) {
            slider->setValue(value);
            QCOMPARE(label->text(), QString::number(value));
            QCOMPARE(canvas()->penWidth(), value);
        }
        // Beyond the maximum of 20, so the slider clamps it. The value before was 1, hence this is
        // still a change and emits a signal.
        slider->setValue(25);
        QCOMPARE(slider->value(), 20);
        // The four signals carry 4, 20, 1 and 20; the last one holds the clamped value, not the 25
        // asked for.
        QCOMPARE(widths.count(), 4);
        QCOMPARE(widths.last().first().toInt(), 20);

        // A wide pen paints a wide line; the window passes on no width below 1.
        stroke(canvas(), { { 400, 400 }, { 500, 400 } });
        // At width 20 the line around y 400 reaches about 10 pixels to either side: 408 lies
        // inside, 415 outside.
        QCOMPARE(QColor(canvas()->canvas().pixel(450, 408)), QColor(234, 102, 102));
        QVERIFY(canvas()->canvas().pixel(450, 415) == kWiped);
        // Width 0 and an invalid colour are dropped, so the canvas keeps the 20 from the slider
        // and its initial colour, no colour button having been pressed.
        m_window->penWidth(0);
        m_window->penColor(QColor());
        QCOMPARE(canvas()->penWidth(), 20);
        QCOMPARE(canvas()->penColor(), QColor(234, 102, 102));
    }

    void mouseModeAndBack()
    {
        // Puts something on the canvas, so that the wipe by btn_mouse has a visible effect.
        stroke(canvas(), { { 50, 50 }, { 90, 50 } });
        QSignalSpy clears(palette(), &DrawControlDialog::SignalClear);
        click(palette(), QStringLiteral("btn_mouse"));
        QCOMPARE(clears.count(), 1);
        QVERIFY(m_window->isHidden());
        QVERIFY(palette()->isVisible());
        // Wiped directly by the click, long before the 2000 ms after the stroke are over.
        QVERIFY(isWiped(canvas(), { { 70, 50 } }));
        QCOMPARE(child<QPushButton>(palette(), QStringLiteral("btn_mouse"))->styleSheet(),
            QStringLiteral("image: url(:/res/mouse_state.png);"));
        QVERIFY(child<QPushButton>(palette(), QStringLiteral("btn_pen"))->styleSheet().contains(QLatin1String("background: none;")));

        // Clearing needs a window to clear; colour and width still reach the canvas.
        click(palette(), QStringLiteral("btn_clear"));
        // The count is still 1 from btn_mouse: with the window hidden, btn_clear emits nothing.
        QCOMPARE(clears.count(), 1);
        click(palette(), QStringLiteral("btn_color_3"));
        child<QSlider>(palette(), QStringLiteral("horizontalSlider"))->setValue(9);
        QCOMPARE(canvas()->penColor(), QColor(Qt::blue));
        QCOMPARE(canvas()->penWidth(), 9);

        click(palette(), QStringLiteral("btn_pen"));
        QVERIFY(m_window->isVisible());
        QCOMPARE(child<QPushButton>(palette(), QStringLiteral("btn_pen"))->styleSheet(),
            QStringLiteral("image: url(:/res/pen_stete.png);"));
        click(palette(), QStringLiteral("btn_clear"));
        // With the window back, the same button emits again. Going to mouse mode and this press
        // make two; btn_pen added none.
        QCOMPARE(clears.count(), 2);
    }

    void putAwayAndBringBack_data()
    {
        // Both modes are run because the window is still visible in one and already hidden in the
        // other when btn_hide is pressed.
        QTest::addColumn<bool>("fromMouseMode");
        QTest::newRow("from pen mode") << false;
        QTest::newRow("from mouse mode") << true;
    }

    void putAwayAndBringBack()
    {
        QFETCH(bool, fromMouseMode);
        // The button is visible after init(), so it is hidden first. Otherwise finding it visible
        // later would not show that btn_hide brought it up.
        openButton()->hide();
        if (fromMouseMode)
            click(palette(), QStringLiteral("btn_mouse"));
        stroke(canvas(), { { 50, 50 }, { 90, 50 } });
        int windowShows = 0;
        // Counts how often the window is shown. The end state is hidden in both rows, so a short
        // appearance in between can be noticed only through its events.
        struct ShowCounter : QObject {
            int *count;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show)
                    ++*count;
                // False passes the event on, so the window behaves as it would without the filter.
                return false;
            }
        } counter;
        counter.count = &windowShows;
        // Installed after the switch to mouse mode, so the count covers only what btn_hide and the
        // steps after it cause.
        m_window->installEventFilter(&counter);
        QSignalSpy closes(palette(), &DrawControlDialog::SignalClose);

        click(palette(), QStringLiteral("btn_hide"));
        QCOMPARE(closes.count(), 1);
        // Put away: window hidden and wiped, palette hidden in pen mode, open button shown.
        QCOMPARE(windowShows, fromMouseMode ? 1 : 0);
        QVERIFY(m_window->isHidden());
        QVERIFY(palette()->isHidden());
        QVERIFY(openButton()->isVisible());
        QVERIFY(isWiped(canvas(), { { 70, 50 } }));
        // The pen button looks selected in both rows: putting the kit away ends mouse mode, and
        // reopening starts with drawing.
        QCOMPARE(child<QPushButton>(palette(), QStringLiteral("btn_pen"))->styleSheet(),
            QStringLiteral("image: url(:/res/pen_stete.png);"));

        QSignalSpy opens(openButton(), &OpenWindow::SignalClick);
        click(openButton(), QStringLiteral("pushButton"));
        QCOMPARE(opens.count(), 1);
        QVERIFY(openButton()->isHidden());
        QVERIFY(m_window->isVisible());
        QVERIFY(palette()->isVisible());
        // The counter lives on the stack and ends before the window does. Should a failed check
        // return earlier, Qt drops the filter by itself once its object is destroyed.
        m_window->removeEventFilter(&counter);
    }

    void hideAnnotationHidesAll()
    {
        click(palette(), QStringLiteral("btn_mouse"));
        // Shown directly, past the palette, which gives a mixed state: mouse mode with a visible
        // window. hideAnnotation() has to cope with it and return the palette to pen mode.
        m_window->show();
        m_window->hideAnnotation();
        QVERIFY(m_window->isHidden());
        QVERIFY(palette()->isHidden());
        // Unlike btn_hide, which leaves the open button on screen, this hides that one too.
        QVERIFY(openButton()->isHidden());
        QCOMPARE(child<QPushButton>(palette(), QStringLiteral("btn_pen"))->styleSheet(),
            QStringLiteral("image: url(:/res/pen_stete.png);"));
        QVERIFY(child<QPushButton>(palette(), QStringLiteral("btn_mouse"))->styleSheet().contains(QLatin1String("gray")));
    }

    // Esc on the palette, a close request (Alt+F4) or Esc on the window change nothing.
    void keysAndCloseRequestsChangeNothing()
    {
        QTest::keyClick(palette(), Qt::Key_Escape);
        QVERIFY(palette()->isVisible());
        // close() returns false when the window refuses its close event, which is how a window
        // manager's request would be answered too.
        QVERIFY(!m_window->close());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // The key goes straight to the widget and no window manager sees it, so this covers only
        // the window's own key handling.
        QTest::keyClick(m_window.get(), Qt::Key_F4, Qt::AltModifier);
        QVERIFY(m_window->isVisible());
        QVERIFY(palette()->isVisible());
    }

    void paletteDragsWithTheLeftButton()
    {
        const QPoint start = palette()->pos();
        const QPoint grip(20, 60);
        // A QVERIFY in here returns from the lambda alone. The failure is still recorded, but the
        // test goes on with its next line.
        auto drag = [&](Qt::MouseButton button, const QPoint &by) {
            // Taken once, before the palette moves. Calling mapToGlobal() again afterwards would
            // include the new position and shift the following events.
            const QPoint global = palette()->mapToGlobal(grip);
            QMouseEvent press(QEvent::MouseButtonPress, grip, global, button, button, Qt::NoModifier);
            QApplication::sendEvent(palette(), &press);
            // The right button's press has to be accepted as well, although it drags nothing.
            QVERIFY(press.isAccepted());
            QMouseEvent move(QEvent::MouseMove, grip + by, global + by, Qt::NoButton, button, Qt::NoModifier);
            QApplication::sendEvent(palette(), &move);
            QVERIFY(move.isAccepted());
            QMouseEvent release(QEvent::MouseButtonRelease, grip + by, global + by, button, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(palette(), &release);
        };
        drag(Qt::RightButton, QPoint(-50, 40));
        QCOMPARE(palette()->pos(), start);
        drag(Qt::LeftButton, QPoint(-50, 40));
        // The palette follows by exactly the distance of the pointer: from (1610, 70) it goes to
        // (1560, 110).
        QCOMPARE(palette()->pos(), start + QPoint(-50, 40));
        // After the release a move no longer drags.
        QMouseEvent stray(QEvent::MouseMove, grip, palette()->mapToGlobal(grip) + QPoint(30, 30), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        // The event still claims a held left button, but no press came before it. Dragging must
        // therefore depend on the earlier press and release, not on the held buttons alone.
        QApplication::sendEvent(palette(), &stray);
        QCOMPARE(palette()->pos(), start + QPoint(-50, 40));
    }
};

// Supplies main() with the application object widgets need. The include below brings in the
// meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestAnnotation)
#include "test_annotation.moc"
