/*
 * Gives the toasts their window, shadow, size and fonts. A subclass constructor builds its form
 * and calls setUpToast, which stores the widgets, sizes the window and fonts once and connects to
 * the desktop. From then on each desktop resize runs rezieWindow, which works everything out again
 * from the current factor. Language changes go to the subclass through retranslate.
 */
#include "ToastDialog.h"

#include "CachedDropShadowEffect.h"
#include "PixelFont.h"
#include "Scale.h"

#include <QDesktopWidget>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>

ToastDialog::ToastDialog(QWidget *parent, QSize cardDesignSize)
    : QDialog(parent)
    , m_cardDesignSize(cardDesignSize)
{
}

void ToastDialog::setUpToast(QWidget *card, QLabel *title, const QList<QWidget *> &texts, int titlePixels)
{
    m_title = title;
    m_texts = texts;
    m_titlePixels = titlePixels;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Shown with show(), not exec(): the toast blocks the other windows without a loop of its own.
    setModal(true);
    auto *shadow = new CachedDropShadowEffect;
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(197, 196, 196));
    shadow->setBlurRadius(8);
    // The card takes ownership of the effect.
    card->setGraphicsEffect(shadow);
    const double s = Scale::factor();
    applySize(s);
    // The string form is matched at run time, so the slot's spelling must stay the same here and
    // in the header.
    connect(Scale::desktop(), SIGNAL(resized(int)), this, SLOT(rezieWindow(int)));
    updateFonts(static_cast<float>(s));
}

void ToastDialog::showToast()
{
    if (isVisible())
        reject();
    show();
}

void ToastDialog::hideToast()
{
    // reject() also emits QDialog's own rejected() and finished() signals.
    if (isVisible())
        reject();
}

void ToastDialog::updateFonts(float scale)
{
    setPixelFont(m_title, Scale::size(m_titlePixels, scale), QFont::Bold);
    for (QWidget *text : qAsConst(m_texts))
        setPixelFont(text, Scale::size(14, scale), QFont::Normal);
}

void ToastDialog::applyApplicationFont()
{
    const QStringList families = QFontDatabase::applicationFontFamilies(0);
    if (families.isEmpty())
        return;
    const QFont font(families.first());
    m_title->setFont(font);
    for (QWidget *text : qAsConst(m_texts))
        text->setFont(font);
}

void ToastDialog::rezieWindow(int)
{
    const double s = Scale::factor();
    resizeExtras(s);
    applySize(s);
    updateFonts(static_cast<float>(s));
}

void ToastDialog::resizeExtras(double)
{
}

void ToastDialog::applySize(double s)
{
    // At factor 1 a 302 by 172 card gives a 318 by 188 window, with 8 pixels of shadow room on
    // each side.
    resize(Scale::size(m_cardDesignSize.width(), s) + 2 * kShadowMargin,
           Scale::size(m_cardDesignSize.height(), s) + 2 * kShadowMargin);
}

void ToastDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
