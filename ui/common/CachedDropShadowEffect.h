#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPixmap>

// A drop shadow that blurs once per panel size instead of at every repaint.
//
// A blurred shadow with a wide radius costs tens of milliseconds at window size; the plain
// effect computes it again whenever anything inside the panel repaints (a turning spinner
// does so ten times a second), and renders the whole panel for it. The shadow depends only on
// the panel's outline, which a panel keeps while it keeps its size: it is kept, and only the
// part of the panel that needs painting is painted over it, with the same picture as the
// plain effect.
class CachedDropShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT

public:
    explicit CachedDropShadowEffect(QObject *parent = nullptr);

    // How many times the shadow was blurred (for tests).
    int shadowBuilds() const { return m_builds; }

protected:
    void draw(QPainter *painter) override;

private:
    void buildShadow(const QPixmap &panel);

    QPixmap m_shadow;
    QSizeF m_size;
    QPointF m_shadowAt;
    QColor m_color;
    qreal m_radius = -1;
    QPointF m_offset;
    int m_builds = 0;
};
