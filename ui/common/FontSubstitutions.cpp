#include "FontSubstitutions.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutions()
{
    // Latin glyphs come from the first family, Chinese ones from the second.
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                               { QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans") });
    QFont::insertSubstitutions(QStringLiteral("Bahnschrift"),
                               { QStringLiteral("Roboto Condensed"), QStringLiteral("WenQuanYi Micro Hei") });
}
