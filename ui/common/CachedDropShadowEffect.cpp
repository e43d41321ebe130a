#include "CachedDropShadowEffect.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

namespace {

// The panel's outline: its alpha in black, the only thing the shadow depends on.
QImage outlineOf(const QPixmap &panel)
{
    QImage outline = panel.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < outline.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(outline.scanLine(y));
        for (int x = 0; x < outline.width(); ++x)
            line[x] = qRgba(0, 0, 0, qAlpha(line[x]));
    }
    return outline;
}

} // namespace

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

// The plain effect's shadow of the outline, rendered once through the plain effect itself
// and freed of the outline drawn over it: where the outline is opaque the panel covers the
// shadow anyway; where it is partly opaque (antialiased corners) the shadow under it is
// recovered from the black outline's known share.
void CachedDropShadowEffect::buildShadow(const QPixmap &panel)
{
    const QImage outline = outlineOf(panel);

    QGraphicsScene scene;
    auto *item = scene.addPixmap(QPixmap::fromImage(outline));
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setColor(color());
    effect->setBlurRadius(blurRadius());
    effect->setOffset(offset());
    item->setGraphicsEffect(effect);
    QImage rendered(outline.size(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        scene.render(&painter, QRectF(rendered.rect()), QRectF(rendered.rect()));
    }
    for (int y = 0; y < rendered.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(rendered.scanLine(y));
        const auto *mask = reinterpret_cast<const QRgb *>(outline.constScanLine(y));
        for (int x = 0; x < rendered.width(); ++x) {
            const int a = qAlpha(mask[x]);
            if (a == 0)
                continue;
            if (a == 255) {
                line[x] = 0;
                continue;
            }
            const auto undo = [a](int v, int minus) { return qBound(0, (v - minus) * 255 / (255 - a), 255); };
            const int alpha = undo(qAlpha(line[x]), a);
            line[x] = qRgba(qMin(undo(qRed(line[x]), 0), alpha), qMin(undo(qGreen(line[x]), 0), alpha),
                            qMin(undo(qBlue(line[x]), 0), alpha), alpha);
        }
    }
    m_shadow = QPixmap::fromImage(rendered);
    m_shadow.setDevicePixelRatio(panel.devicePixelRatio());
    m_color = color();
    m_radius = blurRadius();
    m_offset = offset();
    ++m_builds;
}
