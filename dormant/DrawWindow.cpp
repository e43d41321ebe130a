/*
 * Wires the palette and the open button to the canvas and moves the kit between two states: window
 * on screen, or put away with the open button left to bring it back. close_click() and
 * open_click() make these moves, while hideAnnotation() also takes the open button away until
 * placeTools() or close_click() shows it again. The constructor only builds and connects.
 */
#include "DrawWindow.h"

#include "DrawControlDialog.h"
#include "OpenWindow.h"
#include "ScribbleArea.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
constexpr int kToolMargin = 10;
constexpr int kToolTop = 70;
} // namespace

DrawWindow::DrawWindow()
    : QMainWindow(nullptr)
    , canvas(new ScribbleArea(this))
    , palette(new DrawControlDialog(this))
    , openButton(new OpenWindow(this))
{
    setCentralWidget(canvas);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(QCursor(QPixmap(QStringLiteral(":/res/pencil2.png")), 0, 17));
    // Without a primary screen the window keeps its default size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->geometry().size());

    connect(palette, &DrawControlDialog::SignalClear, canvas, &ScribbleArea::clearImage);
    connect(palette, &DrawControlDialog::SignalColor, this, &DrawWindow::penColor);
    connect(palette, &DrawControlDialog::SignalValue, this, &DrawWindow::penWidth);
    connect(palette, &DrawControlDialog::SignalClose, this, &DrawWindow::close_click);
    connect(openButton, &OpenWindow::SignalClick, this, &DrawWindow::open_click);
}

DrawWindow::~DrawWindow() = default;

void DrawWindow::penColor(const QColor &color)
{
    // An invalid colour is dropped, so the canvas keeps its present pen.
    if (color.isValid())
        canvas->setPenColor(color);
}

void DrawWindow::penWidth(int width)
{
    if (width > 0)
        canvas->setPenWidth(width);
}

void DrawWindow::close_click()
{
    // Wiped before hiding, so that the next open_click() starts on an empty canvas.
    canvas->clearImage();
    if (openButton->isHidden())
        openButton->show();
    if (!isHidden())
        hide();
}

void DrawWindow::open_click()
{
    if (isHidden())
        show();
    if (palette->isHidden())
        palette->show();
}

void DrawWindow::hideAnnotation()
{
    canvas->clearImage();
    hide();
    palette->markPenMode();
    palette->hide();
    openButton->hide();
}

void DrawWindow::placeTools()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // One past the last pixel column, unlike QRect::right(). With an area 1920 wide from x 0, a
    // palette 300 wide goes to 1920 - 300 - 10 = 1610.
    const int right = available.x() + available.width();
    palette->move(right - palette->width() - kToolMargin, kToolTop);
    openButton->move(right - openButton->width() - kToolMargin, kToolTop);
    openButton->show();
}

// Only hiding takes the drawing off the screen.
void DrawWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void DrawWindow::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}
