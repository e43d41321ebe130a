#include "CustomLineEdit.h"

#include "Scale.h"

#include <QDesktopWidget>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

CustomLineEditProxyStyle::CustomLineEditProxyStyle()
    : QProxyStyle(nullptr)
{
}

int CustomLineEditProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                          const QWidget *widget) const
{
    if (metric == QStyle::PM_TextCursorWidth)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

CustomLineEdit::CustomLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_proxyStyle(new CustomLineEditProxyStyle)
    , m_blinkTimer(new QTimer(this))
{
    const double s = Scale::factor();
    resize(Scale::size(352, s), Scale::size(40, s));
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &CustomLineEdit::rezieWindow);
    setStyle(m_proxyStyle);
    setTextMargins(8, 0, 0, 0);
    m_caretPhase = false;
    connect(m_blinkTimer, &QTimer::timeout, this, &CustomLineEdit::slotUpdateCursorRect);
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (interval > 0) {
        // Started at focus: the caret is only drawn while the field has it.
        m_blinkTimer->setInterval(interval);
    } else {
        // A platform without blinking: a zero-interval timer would fire without pause,
        // so the caret simply stays on (and the timer, left without an interval, never runs).
        m_caretPhase = true;
    }
    connect(this, &QLineEdit::textEdited, this, &CustomLineEdit::slotTextEdit);
}

CustomLineEdit::~CustomLineEdit()
{
    // The style has no parent; the field must stop using it before it goes.
    setStyle(nullptr);
    delete m_proxyStyle;
}

int CustomLineEdit::blinkIntervalMs() const
{
    return m_blinkTimer->interval();
}

bool CustomLineEdit::isBlinking() const
{
    return m_blinkTimer->isActive();
}

// A field without focus draws no caret, so it blinks only while it has focus and is shown:
// an idle window is not woken twice a second for fields nobody types in.
void CustomLineEdit::blinkIfFocusedAndShown()
{
    if (blinkIntervalMs() > 0 && hasFocus() && isVisible())
        m_blinkTimer->start();
}

void CustomLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    blinkIfFocusedAndShown();
}

void CustomLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_blinkTimer->stop();
}

void CustomLineEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    blinkIfFocusedAndShown();
}

void CustomLineEdit::hideEvent(QHideEvent *event)
{
    QLineEdit::hideEvent(event);
    m_blinkTimer->stop();
}

void CustomLineEdit::slotUpdateCursorRect()
{
    m_caretPhase = !m_caretPhase;
    update();
}

void CustomLineEdit::slotTextEdit(const QString &)
{
    m_caretPhase = true;
}

void CustomLineEdit::rezieWindow(int)
{
    const double s = Scale::factor();
    resize(Scale::size(352, s), Scale::size(40, s));
}

void CustomLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus() || !m_caretPhase)
        return;
    QRect caret = cursorRect();
    caret.setLeft(caret.left() + 5);
    const int middle = (caret.left() + caret.right()) / 2;
    QPainter painter(this);
    painter.fillRect(QRect(middle, caret.top(), 2, caret.height()), QColor(0, 133, 255));
}
