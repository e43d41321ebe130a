/*
 * Runs the life of a small notice: showing it starts a single-shot timer, and the timeout or an
 * explicit hide ends it. Size and label font are computed from the scale factor at set-up and
 * again when the desktop is resized. A subclass must call setUpNotice before anything else is
 * used, because the label and the timer are null until then.
 */
#include "AutoHideNotice.h"

#include "Scale.h"

#include <QDesktopWidget>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QTimer>

AutoHideNotice::AutoHideNotice(QWidget *parent)
    : QWidget(parent)
{
}

void AutoHideNotice::setUpNotice(QLabel *label)
{
    m_label = label;
    setAttribute(Qt::WA_TranslucentBackground);
    // Calls the pure virtual designSize(), so this cannot move into the base constructor.
    applyDesignSize(Scale::factor());
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &AutoHideNotice::slot_hide_self);
    connect(Scale::desktop(), SIGNAL(resized(int)), this, SLOT(rezieWindow(int)));
    applyLabelFont(m_label, Scale::factor());
}

void AutoHideNotice::showToast()
{
    show();
    // Restarts the wait: a notice shown again after 2000 ms hides 5000 ms after the first showing.
    m_hideTimer->stop();
    m_hideTimer->start(kHideAfterMs);
}

void AutoHideNotice::hideToast()
{
    hide();
    // Stops a pending timeout when the notice is hidden early.
    m_hideTimer->stop();
}

void AutoHideNotice::slot_hide_self()
{
    hideToast();
}

void AutoHideNotice::rezieWindow(int)
{
    const double s = Scale::factor();
    applyLabelFont(m_label, s);
    applyDesignSize(s);
}

void AutoHideNotice::applyDesignSize(double s)
{
    const QSize design = designSize();
    // A width or height of zero or less counts as empty.
    if (!design.isEmpty())
        resize(Scale::size(design.width(), s), Scale::size(design.height(), s));
}

void AutoHideNotice::applyLabelFont(QLabel *label, double s)
{
    QFont font = label->font();
    font.setPixelSize(Scale::size(14, s));
    font.setWeight(QFont::Normal);
    label->setFont(font);
}

void AutoHideNotice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void AutoHideNotice::applyApplicationFont()
{
    const QStringList families = QFontDatabase::applicationFontFamilies(0);
    if (!families.isEmpty())
        m_label->setFont(QFont(families.first()));
}
