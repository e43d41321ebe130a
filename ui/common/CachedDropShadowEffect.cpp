#include "CachedDropShadowEffect.h"

#include <QImage>
#include <QPainter>

// Qt's blur behind its drop-shadow filter (exported by QtWidgets, declared in no public
// header): blurring the outline with it here gives exactly the plain effect's shadow.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);
QT_END_NAMESPACE

CachedDropShadowEffect::CachedDropShadowEffect(QObject *parent)
    : QGraphicsDropShadowEffect(parent)
{
}

void CachedDropShadowEffect::draw(QPainter *painter)
{
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    if (m_shadow.isNull() || source.size() != m_size || color() != m_color || blurRadius() != m_radius
        || offset() != m_offset) {
        QPoint at;
        const QPixmap panel = sourcePixmap(Qt::LogicalCoordinates, &at, QGraphicsEffect::PadToEffectiveBoundingRect);
        if (panel.isNull())
            return;
        buildShadow(panel);
        m_size = source.size();
        m_shadowAt = at - source.topLeft();
    }
    painter->drawPixmap(source.topLeft() + m_shadowAt, m_shadow);
    // Only the part of the panel that needs painting is painted, straight onto the window.
    drawSource(painter);
}

// The shadow as the plain effect's filter makes it, without the panel it then draws over it:
// the panel's picture moved by the offset, its alpha blurred, and the colour filled in.
void CachedDropShadowEffect::buildShadow(const QPixmap &panel)
{
    QImage outline(panel.size(), QImage::Format_ARGB32_Premultiplied);
    outline.setDevicePixelRatio(panel.devicePixelRatioF());
    outline.fill(0);
    {
        QPainter painter(&outline);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(offset(), panel);
    }
    QImage shadow(outline.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(panel.devicePixelRatioF());
    shadow.fill(0);
    {
        QPainter painter(&shadow);
        qt_blurImage(&painter, outline, blurRadius(), false, true);
    }
    {
        QPainter painter(&shadow);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), color());
    }
    m_shadow = QPixmap::fromImage(shadow);
    m_color = color();
    m_radius = blurRadius();
    m_offset = offset();
    ++m_builds;
}
