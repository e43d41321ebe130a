/*
 * Translates between command-line text and the scene kinds and sizes the tools work with; text
 * that does not fit gives an empty optional or an invalid size.
 */
#include "SceneKind.h"

#include <QStringList>

std::optional<SceneKind> sceneKindFromName(const QString &name)
{
    if (name == QLatin1String("static"))
        return SceneKind::Static;
    if (name == QLatin1String("desktop"))
        return SceneKind::Desktop;
    if (name == QLatin1String("motion"))
        return SceneKind::Motion;
    return std::nullopt;
}

QString sceneKindName(SceneKind kind)
{
    switch (kind) {
    case SceneKind::Static:
        return QStringLiteral("static");
    case SceneKind::Desktop:
        return QStringLiteral("desktop");
    case SceneKind::Motion:
        return QStringLiteral("motion");
    }
    return {};
}

QSize sizeFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return {};
    bool okWidth = false;
    bool okHeight = false;
    const QSize size(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
    // A part that is no number, zero or negative makes the whole size invalid: "0x600" parses but
    // is refused here, "1920x1080x2" already by the part count.
    return okWidth && okHeight && size.width() > 0 && size.height() > 0 ? size : QSize();
}
