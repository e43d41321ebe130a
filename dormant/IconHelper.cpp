/*
 * Registers the icon font on first use and gives a widget the font together with the glyph, which
 * shows as an icon only in that family.
 */
#include "IconHelper.h"

#include "QsLog.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace {

// Registered once per process; later helpers reuse the family.
QString iconFamily()
{
    // The result is kept even on failure: an empty family is remembered, and neither the
    // registration nor the warning is repeated.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/res/fontawesome-webfont.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            QLOG_WARN() << "IconHelper: the icon font cannot be registered; glyphs show in the default font";
            return QString();
        }
        return families.first();
    }();
    return family;
}

} // namespace

IconHelper::IconHelper(QObject *)
    : QObject(QCoreApplication::instance())
{
    const QString family = iconFamily();
    if (!family.isEmpty())
        iconFont = QFont(family);
}

void IconHelper::setIcon(QLabel *label, QChar glyph, int pointSize)
{
    // The one font object is resized at each call; widgets set earlier hold their own copy and
    // keep their size.
    iconFont.setPointSize(pointSize);
    label->setFont(iconFont);
    label->setText(QString(glyph));
}

void IconHelper::setIcon(QPushButton *button, QChar glyph, int pointSize)
{
    iconFont.setPointSize(pointSize);
    button->setFont(iconFont);
    button->setText(QString(glyph));
}
