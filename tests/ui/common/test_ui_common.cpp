/*
 * Checks the shared widgets by what they show: size scaling, the loading spinner, the caret of the
 * input field and two kinds of shadow. The helpers in the unnamed namespace build small scenes,
 * read pixels back from them and count paint events, and the test slots drive them. Tests that
 * depend on timers, focus or repaints show a real window and wait until it is exposed. The
 * spinner's angle and the platform's cursor flash time are shared by the whole process, so the
 * tests that depend on them reset or restore them.
 */
#include "CachedDropShadowEffect.h"
#include "CustomLineEdit.h"
#include "DialogShadow.h"
#include "LoadingRotateWidget.h"
#include "Scale.h"

#include <QGuiApplication>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

namespace {

// Counts the pixels of the field's own caret colour.
int caretPixels(QWidget &widget)
{
    // grab() paints the widget afresh into a pixmap, so the count reflects its present state
    // without waiting for a screen update. Only the exact colour counts; blended edge pixels do
    // not.
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 133, 255))
                ++count;
    return count;
}

// Leaves all its painting to paintDialogShadow, so a picture of it holds nothing but that
// function's output.
class ShadowCard : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { paintDialogShadow(this); }
};

// A translucent window holding a rounded white panel with a shadow and a text inside it.
struct ShadowedPanel {
    // Must stay the first member: panel is built as a child of window and text as a child of
    // panel, and members are initialised in the order they are declared. The children are deleted
    // with the window.
    QWidget window;
    QWidget *panel = new QWidget(&window);
    QLabel *text = new QLabel(QStringLiteral("first"), panel);

    explicit ShadowedPanel(QGraphicsDropShadowEffect *shadow)
    {
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(420, 320);
        // The style sheet selects by this name, so the background and the rounded corners do not
        // spread to the label inside.
        panel->setObjectName(QStringLiteral("panel"));
        panel->setStyleSheet(QStringLiteral("QWidget#panel{background:#ffffff;border-radius:8px;}"));
        panel->setGeometry(100, 100, 220, 120);
        text->move(20, 20);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(118, 118, 118, 255));
        shadow->setBlurRadius(100);
        // The panel takes ownership of the effect, so a caller's pointer to it is good only as
        // long as this scene lives.
        panel->setGraphicsEffect(shadow);
    }
    // Premultiplied, so that the colour of an all but transparent pixel counts for as little as it shows.
    QImage picture() { return window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
};

// Returns the greatest difference in any channel of any pixel, 0 for identical pictures. Both
// images must have the same size and a 32-bit format, as the loops use a's bounds and read the
// rows as QRgb.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = reinterpret_cast<const QRgb *>(a.constScanLine(y))[x];
            const QRgb q = reinterpret_cast<const QRgb *>(b.constScanLine(y))[x];
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = qMax(largest, qAbs(d));
        }
    return largest;
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget, so counting does not change what is painted.
        return false;
    }
};

// A translucent window whose panel casts a shadow, as the main window's does: white on its
// left, red on its right, with a row holding a spinner that has no picture, so that the
// screen shows under the spinner exactly what lies beneath it.
struct SpinnerOverPanel {
    QWidget window;
    QWidget *panel = new QWidget(&window);
    QWidget *red = new QWidget(panel);
    QWidget *row = new QWidget(panel);
    // No loading type is set, so the spinner still runs its timer and gets paint events but draws
    // no icon.
    LoadingRotateWidget *spinner = new LoadingRotateWidget(row);

    SpinnerOverPanel()
    {
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(300, 200);
        panel->setObjectName(QStringLiteral("panel"));
        panel->setStyleSheet(QStringLiteral("QWidget#panel{background:#ffffff;border-radius:8px;}"));
        panel->setGeometry(40, 40, 220, 120);
        auto *shadow = new CachedDropShadowEffect;
        shadow->setBlurRadius(30);
        panel->setGraphicsEffect(shadow);
        red->setObjectName(QStringLiteral("red"));
        red->setStyleSheet(QStringLiteral("QWidget#red{background:#ff0000;}"));
        // Covers x 110 to 219 of the 220-wide panel. With the row at x 10 the spinner spans 20 to
        // 43, on white; with the row at 130 it spans 140 to 163, on red.
        red->setGeometry(110, 0, 110, 120);
        row->setGeometry(10, 10, 60, 40);
        spinner->setGeometry(10, 10, 24, 24);
    }
    // What the screen shows where the spinner stands.
    QImage underSpinner() const
    {
        // Reads the pixels already on the screen. Unlike grab(), this makes no widget paint, so it
        // neither disturbs the paint counters nor hides a wrong repaint behind a fresh one.
        const QRect at(spinner->mapTo(&window, QPoint()), spinner->size());
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), at.width(), at.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

// An input field with a second field below it to take the focus away.
struct FieldBesideAnother {
    QWidget window;
    CustomLineEdit *field = new CustomLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    FieldBesideAnother()
    {
        // Keeps the two fields from overlapping at the window's origin.
        other->move(0, 100);
        window.resize(400, 200);
    }
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the test of the same name, which then runs once per row.
class TestUiCommon : public QObject {
    Q_OBJECT
private slots:
    void scaledSizesTruncate_data();
    void scaledSizesTruncate();
    void spinnerIconByType_data();
    void spinnerIconByType();
    void spinnerLoadsAtResizeKeepingAspect();
    void spinnersShareOneAngleThatWraps();
    void spinnerTurnsOnlyWhileShown();
    void turningSpinnerRepaintsOnlyItselfOverWhatLiesBeneath();
    void caretOnlyWithFocusAndShownWhileTyping();
    void noBlinkingKeepsCaretSteady();
    void caretBlinksOnlyWhileFocusedAndShown();
    void dialogShadowFadesOutward();
    void cachedShadowLooksLikeThePlainOneAndBlursOncePerSize();
};

void TestUiCommon::scaledSizesTruncate_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("s");
    QTest::addColumn<int>("pixels");
    QTest::newRow("unscaled") << 352.0 << 1.0 << 352;
    // 352 * 1.333 is 469.33, so 469. The next row tells truncation from rounding: 14 * 1.333 is
    // 18.67 and must give 18, not 19.
    QTest::newRow("2560 wide") << 352.0 << 2560 / 1920.0 << 469;
    QTest::newRow("2560 font 14") << 14.0 << 2560 / 1920.0 << 18;
    QTest::newRow("3840 wide") << 40.0 << 2.0 << 80;
    QTest::newRow("fraction dropped") << 10.0 << 1.09 << 10;
}

void TestUiCommon::scaledSizesTruncate()
{
    QFETCH(double, n);
    QFETCH(double, s);
    QFETCH(int, pixels);
    QCOMPARE(Scale::size(n, s), pixels);
}

void TestUiCommon::spinnerIconByType_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("icon");
    const QString folder = QStringLiteral(":/res/res/vedizezuv/");
    QTest::newRow("title rows") << QList<int> { 1 } << folder + "icon_btn_device_title_loading.png";
    QTest::newRow("about like title") << QList<int> { 7 } << folder + "icon_btn_device_title_loading.png";
    QTest::newRow("history and available rows") << QList<int> { 2, 3 } << folder + "icon_btn_device_loading.png";
    QTest::newRow("permission toast") << QList<int> { 4 } << folder + "icon_mirror_wait_loading.png";
    QTest::newRow("connect button") << QList<int> { 5 } << folder + "icon_btn_connecting.png";
    QTest::newRow("screenshot button") << QList<int> { 6 } << folder + "icon_tool_btn_screenshot_loading.png";
    // Type 5 sets the path first; 0 and 8 have no picture of their own and must leave it alone.
    QTest::newRow("unknown types keep the path") << QList<int> { 5, 0, 8 } << folder + "icon_btn_connecting.png";
    QTest::newRow("never set") << QList<int> {} << QString();
}

void TestUiCommon::spinnerIconByType()
{
    QFETCH(QList<int>, types);
    QFETCH(QString, icon);
    LoadingRotateWidget spinner(nullptr);
    for (int type : types)
        spinner.setLoadingType(type);
    QCOMPARE(spinner.iconPath(), icon);
    // The type itself follows every call, even an unknown one: after 5, 0, 8 it is 8 while the
    // path is still that of 5.
    if (!types.isEmpty())
        QCOMPARE(spinner.loadingType(), types.last());
}

void TestUiCommon::spinnerLoadsAtResizeKeepingAspect()
{
    QWidget host;
    auto *spinner = new LoadingRotateWidget(&host);
    // Qt holds back resize events while a widget is hidden. With the host shown, each resize below
    // reaches the spinner at once.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    spinner->resize(33, 33);
    QVERIFY(spinner->iconSize().isEmpty()); // no type yet: nothing to draw

    spinner->setLoadingType(5);
    QVERIFY(spinner->iconSize().isEmpty()); // the picture waits for the next resize
    spinner->resize(41, 41);
    // The icon is fitted into a square one pixel smaller than the widget's side: 41 gives 40. In
    // the 33 by 65 case the shorter side decides, giving 32.
    QCOMPARE(spinner->iconSize(), QSize(40, 40));
    spinner->resize(33, 65);
    QCOMPARE(spinner->iconSize(), QSize(32, 32)); // square icon, aspect kept
}

void TestUiCommon::spinnersShareOneAngleThatWraps()
{
    QWidget host;
    host.resize(100, 100);
    auto *first = new LoadingRotateWidget(&host);
    auto *second = new LoadingRotateWidget(&host);
    first->setLoadingType(1);
    second->setLoadingType(2);
    first->setGeometry(0, 0, 30, 30);
    second->setGeometry(40, 0, 30, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Showing the host may already have painted the spinners and moved the angle, so counting
    // starts from zero here.
    LoadingRotateWidget::resetSharedAngle();

    // repaint() paints before it returns and no event loop runs between these calls, so timers
    // cannot add steps and each call advances the angle by exactly 10.
    first->repaint();
    QCOMPARE(LoadingRotateWidget::sharedAngle(), 10);
    second->repaint();
    QCOMPARE(LoadingRotateWidget::sharedAngle(), 20);
    // Two steps are done already; 34 more make 36, and 36 * 10 is 360, which wraps to 0.
    for (int i = 0; i < 34; ++i)
        first->repaint();
    QCOMPARE(LoadingRotateWidget::sharedAngle(), 0); // 36 steps make one turn
    first->repaint();
    QCOMPARE(LoadingRotateWidget::sharedAngle(), 10);
}

void TestUiCommon::spinnerTurnsOnlyWhileShown()
{
    QWidget window;
    QWidget *page = new QWidget(&window);
    auto *spinner = new LoadingRotateWidget(page);
    // The timer is reached as a child object, so it must stay a QTimer parented to the spinner for
    // this test to find it.
    const QTimer *repaints = spinner->findChild<QTimer *>();
    QVERIFY(repaints);
    QCOMPARE(repaints->interval(), 100);
    QVERIFY(!repaints->isActive()); // built, never shown

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(repaints->isActive());
    page->hide(); // a page switched away hides the spinner with it
    // Hide and show events are delivered during the call itself, so the timer's state can be
    // checked without waiting.
    QVERIFY(!repaints->isActive());
    page->show();
    QVERIFY(repaints->isActive());
    window.hide();
    QVERIFY(!repaints->isActive());
}

void TestUiCommon::turningSpinnerRepaintsOnlyItselfOverWhatLiesBeneath()
{
    SpinnerOverPanel scene;
    // Hidden while the reference pictures are taken, so they hold only what lies beneath.
    scene.spinner->hide();
    scene.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    const QImage beneathOnWhite = scene.underSpinner();
    QCOMPARE(beneathOnWhite.pixelColor(12, 12), QColor(Qt::white));
    // The row draws nothing of its own, so moving it changes no pixels, only the place
    // underSpinner() reads from.
    scene.row->move(130, 10);
    const QImage beneathOnRed = scene.underSpinner();
    QCOMPARE(beneathOnRed.pixelColor(12, 12), QColor(Qt::red));
    scene.row->move(10, 10);

    PaintCounter spinnerPaints;
    PaintCounter otherPaints;
    scene.spinner->installEventFilter(&spinnerPaints);
    for (QWidget *widget : { &scene.window, scene.panel, scene.red, scene.row })
        widget->installEventFilter(&otherPaints);
    scene.spinner->show();
    // Showing the spinner may repaint its surroundings too, so this first round checks only the
    // picture. The counters start again from zero below.
    QTRY_VERIFY(spinnerPaints.paints >= 2);
    QCOMPARE(scene.underSpinner(), beneathOnWhite);

    // Turning, it repaints itself alone: nothing beneath it is painted again.
    otherPaints.paints = 0;
    spinnerPaints.paints = 0;
    QTRY_VERIFY(spinnerPaints.paints >= 3);
    // Three turns have passed without a paint event for the window, the panel, the red half or the
    // row. Painting any of them for each turn would make a small spinner cost as much as the whole
    // shadowed panel.
    QCOMPARE(otherPaints.paints, 0);
    QCOMPARE(scene.underSpinner(), beneathOnWhite);

    // Moved with its row to the red half, it shows the red beneath it there.
    scene.row->move(130, 10);
    // Reset after the move, so the three paints awaited are ones at the new place.
    spinnerPaints.paints = 0;
    QTRY_VERIFY(spinnerPaints.paints >= 3);
    QCOMPARE(scene.underSpinner(), beneathOnRed);
}

void TestUiCommon::caretOnlyWithFocusAndShownWhileTyping()
{
    FieldBesideAnother scene;
    CustomLineEdit *field = scene.field;
    QLineEdit *other = scene.other;
    scene.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));

    // Focus is given to the other field explicitly, as a window may otherwise hand it to its first
    // field when it becomes active.
    other->setFocus();
    field->slotTextEdit(QString());
    QCOMPARE(caretPixels(*field), 0); // no focus: neither caret shows

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // The blink timer may have left the caret in either phase. Starting from the off phase makes
    // the key press the only thing that can turn it on.
    if (field->caretPhase())
        field->slotUpdateCursorRect(); // force the off phase
    QCOMPARE(caretPixels(*field), 0);
    QTest::keyClick(field, Qt::Key_5);
    QVERIFY(field->caretPhase()); // typing shows the caret at once
    QVERIFY(caretPixels(*field) > 0);
    QVERIFY(field->blinkIntervalMs() > 0);
}

void TestUiCommon::noBlinkingKeepsCaretSteady()
{
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time is 0 only while the field is built and is restored at once, so that other
    // tests keep the platform's pace. The field must therefore take its interval at construction
    // and keep it.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    QWidget window;
    auto *field = new CustomLineEdit(&window);
    QGuiApplication::styleHints()->setCursorFlashTime(flash);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    QCOMPARE(field->blinkIntervalMs(), 0);
    // Runs the event loop for a while, so that a timer started by mistake would get the chance to
    // hide the caret.
    QTest::qWait(200);
    QVERIFY(field->caretPhase());
    QVERIFY(caretPixels(*field) > 0);
}

void TestUiCommon::caretBlinksOnlyWhileFocusedAndShown()
{
    FieldBesideAnother scene;
    CustomLineEdit *field = scene.field;
    QLineEdit *other = scene.other;
    other->setFocus();
    scene.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!field->isBlinking()); // built and shown without focus: no timer wakes the window
    QVERIFY(field->blinkIntervalMs() > 0);

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(field->isBlinking());
    const bool phase = field->caretPhase();
    // The phase has to change and then change back, which shows a repeating blink and not a single
    // switch.
    QTRY_VERIFY(field->caretPhase() != phase); // it blinks at the platform's pace
    QTRY_VERIFY(field->caretPhase() == phase);

    field->hide();
    QVERIFY(!field->isBlinking());
    field->show();
    // Hiding the field took its focus away, and showing it does not bring that back.
    field->setFocus();
    QTRY_VERIFY(field->isBlinking());

    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!field->isBlinking());
    const bool still = field->caretPhase();
    QTest::qWait(2 * field->blinkIntervalMs() + 100);
    QCOMPARE(field->caretPhase(), still);
}

void TestUiCommon::dialogShadowFadesOutward()
{
    ShadowCard card;
    card.resize(120, 80);
    QImage image(card.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Renders without showing the card. Leaving out DrawWindowBackground keeps the image
    // transparent wherever the card paints nothing, so the alpha values read below come from the
    // shadow alone.
    card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::white));
    // The samples run along the middle row from the card's white body at x 11 out to its edge at x
    // 1.
    QCOMPARE(image.pixelColor(11, 40), QColor(Qt::white));
    const int y = 40;
    const int inner = image.pixelColor(8, y).alpha();
    const int outer = image.pixelColor(1, y).alpha();
    QVERIFY2(inner > outer, qPrintable(QStringLiteral("inner %1 outer %2").arg(inner).arg(outer)));
    // The innermost ring must be visible yet faint: alpha from 1 to 39 out of 255.
    QVERIFY(inner > 0 && inner < 40);
    QCOMPARE(image.pixelColor(9, y).red(), 0); // black rings, not grey paint
}

void TestUiCommon::cachedShadowLooksLikeThePlainOneAndBlursOncePerSize()
{
    ShadowedPanel plain(new QGraphicsDropShadowEffect);
    // The pointer is kept to read the build counter; the panel inside cached owns the effect.
    auto *cachedEffect = new CachedDropShadowEffect;
    ShadowedPanel cached(cachedEffect);
    // Shown, as updates of the panel's content reach the effect through the window's repaints.
    for (QWidget *window : {&plain.window, &cached.window}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Both panels get the same offset, colour and blur radius from ShadowedPanel, so even a
    // difference of one step in a channel comes from the cached effect.
    QCOMPARE(largestChannelDifference(plain.picture(), cached.picture()), 0);

    // The panel's content changes: the shadow is reused, the new content is drawn.
    for (const char *text : {"second", "third", "fourth"}) {
        plain.text->setText(QLatin1String(text));
        cached.text->setText(QLatin1String(text));
        QCOMPARE(largestChannelDifference(plain.picture(), cached.picture()), 0);
    }
    // One build covers the first picture and all three text changes, so a new text must not
    // discard the stored shadow.
    QCOMPARE(cachedEffect->shadowBuilds(), 1);

    // A new size is a new outline.
    plain.panel->resize(260, 140);
    cached.panel->resize(260, 140);
    QCOMPARE(largestChannelDifference(plain.picture(), cached.picture()), 0);
    // Exactly one more build: the change from 220 by 120 to 260 by 140 makes the stored shadow
    // useless once, and later paints at the new size reuse the next one.
    QCOMPARE(cachedEffect->shadowBuilds(), 2);
}

// Creates the QApplication that widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestUiCommon)
#include "test_ui_common.moc"
