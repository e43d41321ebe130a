/*
 * Turns left-button press and release events into a clicked signal by storing a tick count at the
 * press and comparing it at the release.
 */
#include "ClickableLabel.h"

#include <QElapsedTimer>
#include <QMouseEvent>

namespace {

constexpr quint32 kClickMs = 300;

quint32 tickCount()
{
    // One clock for all labels, started by the first call; only differences between ticks matter.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return quint32(clock.elapsed());
}

} // namespace

ClickableLabel::ClickableLabel(QWidget *parent)
    : QLabel(parent)
{
}

bool ClickableLabel::isClick(quint32 pressTick, quint32 releaseTick)
{
    // A press at 4294967290 and a release at 10 give 16, a click; a difference of exactly 300 is
    // none.
    return quint32(releaseTick - pressTick) < kClickMs;
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressTime = tickCount();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isClick(pressTime, tickCount()))
        emit clicked();
}
