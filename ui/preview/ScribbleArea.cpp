/*
 * Turns left-button strokes into a path, paints the path into an off-screen image and copies that
 * image to the widget in paintEvent. A press starts the path, moves and the release extend it
 * through drawLineTo, and each step is also sent through m_eventHelper when one is set. m_drawing
 * links the three mouse handlers and tells drawLineTo whether to curve on or to finish the stroke.
 */
#include "ScribbleArea.h"

#include "desktop_eventhelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
// Black with alpha 1: looks transparent over the picture, yet no pixel is fully
// transparent, so the canvas keeps receiving the mouse everywhere.
constexpr QRgb kBackground = 0x01000000;
constexpr int kGrowthMargin = 128;
constexpr int kClearDelayMs = 2000;
} // namespace

ScribbleArea::ScribbleArea(QWidget *parent)
    : QWidget(parent)
    , m_penColor(QColor(234, 102, 102, 255))
    , m_penWidth(3)
    , m_clearTimer(new QTimer(this))
{
    setAttribute(Qt::WA_StaticContents);
    connect(m_clearTimer, &QTimer::timeout, this, &ScribbleArea::clearImage);
}

ScribbleArea::~ScribbleArea() = default;

void ScribbleArea::setPenColor(const QColor &color)
{
    m_penColor = color;
}

void ScribbleArea::setEventHelper(desktop_eventhelper *eventHelper)
{
    m_eventHelper = eventHelper;
}

void ScribbleArea::clearAndDetach()
{
    clearImage();
    setEventHelper(nullptr);
}

void ScribbleArea::clearImage()
{
    // Before the first resize the canvas is null, and both calls then leave it so.
    m_canvas = m_canvas.convertToFormat(QImage::Format_ARGB32);
    m_canvas.fill(kBackground);
    update();
}

void ScribbleArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastPoint = event->pos();
    m_drawing = true;
    m_strokePath = std::make_unique<QPainterPath>(m_lastPoint);
    if (m_eventHelper) {
        // The style goes out ahead of each press, so a colour or width changed between strokes
        // takes effect with the next one. The cast keeps the bits: the default colour, 0xFFEA6666,
        // is passed as -1415578.
        m_eventHelper->sendPenStyle(static_cast<int>(m_penColor.rgba()), m_penWidth);
        m_eventHelper->sendPaintPressEvent(size(), event->localPos());
    }
    // A wipe still due from the previous stroke would clear the canvas in the middle of this one.
    m_clearTimer->stop();
}

void ScribbleArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_drawing)
        return;
    drawLineTo(event->pos());
    if (m_eventHelper)
        m_eventHelper->sendPaintMoveEvent(size(), event->localPos());
}

void ScribbleArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_drawing)
        return;
    // Cleared before the call, because drawLineTo then adds the closing straight piece instead of
    // another curve.
    m_drawing = false;
    drawLineTo(event->pos());
    if (m_eventHelper)
        m_eventHelper->sendPaintReleaseEvent(size(), event->localPos());
    m_clearTimer->stop();
    m_clearTimer->start(kClearDelayMs);
}

void ScribbleArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawImage(dirty, m_canvas, dirty);
}

void ScribbleArea::resizeEvent(QResizeEvent *event)
{
    // One side too small is enough to grow: a 640x480 canvas under a 700x400 widget becomes
    // 828x528, which is 700 + 128 by 400 + 128.
    if (m_canvas.width() < width() || m_canvas.height() < height()) {
        // A margin spares a new image at every small growth; what lies outside the
        // visible part survives a shrink and shows again when the widget grows.
        QImage grown(qMax(m_canvas.width(), width() + kGrowthMargin),
            qMax(m_canvas.height(), height() + kGrowthMargin), QImage::Format_ARGB32);
        grown.fill(kBackground);
        if (!m_canvas.isNull()) {
            QPainter painter(&grown);
            // Copies the pixels with their alpha as it is. Source-over blending would add the
            // background's alpha to itself at each growth and slowly darken the canvas.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), m_canvas);
        }
        m_canvas = grown;
        update();
    }
    QWidget::resizeEvent(event);
}

// Smooths the stroke with quadratic curves through the midpoints of successive positions,
// bent towards the positions themselves; the release ends it with a straight piece.
void ScribbleArea::drawLineTo(const QPoint &endPoint)
{
    if (!m_strokePath)
        return;
    const QPoint current = m_strokePath->currentPosition().toPoint();
    QPoint midPoint = endPoint;
    if (m_drawing) {
        if (endPoint != m_lastPoint) {
            // After a press at (10,10), a move to (20,10) ends the curve at (15,10). A further
            // move to (20,20) bends it towards (20,10) and ends it at (20,15).
            midPoint = (m_lastPoint + endPoint) / 2.0;
            m_strokePath->quadTo(m_lastPoint, midPoint);
        }
    } else {
        m_strokePath->lineTo(endPoint);
    }

    if (!m_canvas.isNull()) {
        QPainter painter(&m_canvas);
        painter.setPen(QPen(QBrush(m_penColor), m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(*m_strokePath);
    }

    // A quadratic curve stays within the triangle of its start, control and end points, so this
    // box holds the whole new piece. The pen's width is added around it: 3 pixels on each side for
    // width 3.
    const int left = qMin(current.x(), qMin(m_lastPoint.x(), midPoint.x()));
    const int top = qMin(current.y(), qMin(m_lastPoint.y(), midPoint.y()));
    const int right = qMax(current.x(), qMax(m_lastPoint.x(), midPoint.x()));
    const int bottom = qMax(current.y(), qMax(m_lastPoint.y(), midPoint.y()));
    const int grow = m_penWidth / 2 + 2;
    update(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-grow, -grow, grow, grow));
    m_lastPoint = endPoint;
}
