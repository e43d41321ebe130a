// Renders the program's pictures from SVG: glyphs of the system icon theme, recoloured,
// and our own drawings in resources/icons/, layered as the recipe file says. Every picture
// is rendered at twice its design size, so that it stays sharp on screens twice as wide as
// the design (the windows scale their sizes with the screen width).
//
// Usage: corvane_icongen <recipe file> <own svg folder> <theme folder> <output folder>
//
// Recipe lines (blank lines and lines starting with '#' are skipped):
//   $name = text                         a definition; "$name" in later layers is replaced by text
//   path | WxH | backdrop | layer + layer ...
// path is the file under ":/res/" (it may hold blanks), WxH the design size in pixels
// (WxH@1 renders it at exactly that size, for pictures that are never scaled: cursors),
// backdrop the colour the picture is shown on (kept in the PNG for the review sheet, "-" for
// none). A layer is a source and key=value options:
//   theme:<dir>/<name>   an icon of the theme; color=#rrggbb recolours every colour in it
//   <file>.svg           one of our drawings; each option replaces "{key}" in its text
//   size=N or size=WxH   the box the layer fills, in design pixels (default: the whole picture)
//   at=X,Y               the box's top-left corner (default: centred, on whole pixels)
//   rotate=D             turns the layer by D degrees about the box's centre
//   opacity=F            draws the layer with opacity F
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

constexpr int kOversample = 2;

struct Folders {
    QString ownSvg;
    QString theme;
    QString output;
};

struct Failure {
    QString message;
};

QSizeF parseSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okWidth = false;
    bool okHeight = parts.size() == 1;
    const double width = parts.value(0).toDouble(&okWidth);
    const double height = parts.size() == 2 ? parts.at(1).toDouble(&okHeight) : width;
    if (parts.size() > 2 || !okWidth || !okHeight || width <= 0 || height <= 0)
        throw Failure { QStringLiteral("bad size \"%1\"").arg(text) };
    return QSizeF(width, height);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure { QStringLiteral("cannot read %1").arg(path) };
    return file.readAll();
}

// Theme glyphs are drawn in one colour: every colour they name, and the colour their style
// sheet hands down as currentColor, becomes the asked one.
QByteArray recolour(QByteArray svg, const QString &colour)
{
    static const QRegularExpression colours(QStringLiteral("currentColor|#[0-9a-fA-F]{6}\\b|#[0-9a-fA-F]{3}\\b"));
    return QString::fromUtf8(svg).replace(colours, colour).toUtf8();
}

QByteArray fillIn(QByteArray svg, const QMap<QString, QString> &options, const QString &file)
{
    QString text = QString::fromUtf8(svg);
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    static const QRegularExpression unset(QStringLiteral("\\{[a-z]+\\}"));
    const QRegularExpressionMatch left = unset.match(text);
    if (left.hasMatch())
        throw Failure { QStringLiteral("%1 needs a value for %2").arg(file, left.captured()) };
    return text.toUtf8();
}

void drawLayer(QPainter &painter, const QString &layer, const QSizeF &canvas, int oversample, const Folders &folders)
{
    const QStringList words = layer.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        throw Failure { QStringLiteral("empty layer") };
    const QString source = words.first();
    QMap<QString, QString> options;
    for (const QString &word : words.mid(1)) {
        const int equals = word.indexOf(QLatin1Char('='));
        if (equals <= 0)
            throw Failure { QStringLiteral("option \"%1\" is not key=value").arg(word) };
        options.insert(word.left(equals), word.mid(equals + 1));
    }
    const QSizeF box
        = options.contains(QStringLiteral("size")) ? parseSize(options.take(QStringLiteral("size"))) : canvas;
    QPointF corner(std::floor((canvas.width() - box.width()) / 2), std::floor((canvas.height() - box.height()) / 2));
    if (options.contains(QStringLiteral("at"))) {
        const QStringList xy = options.take(QStringLiteral("at")).split(QLatin1Char(','));
        if (xy.size() != 2)
            throw Failure { QStringLiteral("at needs X,Y") };
        corner = QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
    }
    const double rotation = options.take(QStringLiteral("rotate")).toDouble();
    const QString opacity = options.take(QStringLiteral("opacity"));

    QByteArray svg;
    if (source.startsWith(QLatin1String("theme:"))) {
        svg = readFile(folders.theme + QLatin1Char('/') + source.mid(6) + QStringLiteral(".svg"));
        if (options.contains(QStringLiteral("color")))
            svg = recolour(svg, options.take(QStringLiteral("color")));
        if (!options.isEmpty())
            throw Failure { QStringLiteral("%1 takes no option %2").arg(source, options.firstKey()) };
    } else {
        svg = fillIn(readFile(folders.ownSvg + QLatin1Char('/') + source), options, source);
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw Failure { QStringLiteral("%1 is not a valid drawing").arg(source) };
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    painter.save();
    painter.scale(oversample, oversample);
    const QRectF target(corner, box);
    painter.translate(target.center());
    painter.rotate(rotation);
    painter.translate(-target.center());
    if (!opacity.isEmpty())
        painter.setOpacity(opacity.toDouble());
    renderer.render(&painter, target);
    painter.restore();
}

void renderRecipe(const QString &line, const Folders &folders)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    if (fields.size() != 4)
        throw Failure { QStringLiteral("a recipe has four fields: path | size | backdrop | layers") };
    const QString path = fields.at(0).trimmed();
    const QStringList sizeAndScale = fields.at(1).trimmed().split(QLatin1Char('@'));
    const QSizeF canvas = parseSize(sizeAndScale.first());
    const int oversample = sizeAndScale.size() == 2 ? sizeAndScale.at(1).toInt() : kOversample;
    if (sizeAndScale.size() > 2 || oversample < 1)
        throw Failure { QStringLiteral("bad scale in \"%1\"").arg(fields.at(1).trimmed()) };
    const QString backdrop = fields.at(2).trimmed();

    QImage picture((canvas * oversample).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        for (const QString &layer : fields.at(3).split(QStringLiteral(" + ")))
            drawLayer(painter, layer.trimmed(), canvas, oversample, folders);
    }
    // The review sheet shows each picture at its design size on the colour it sits on.
    picture.setText(QStringLiteral("Backdrop"), backdrop);
    picture.setText(QStringLiteral("DesignSize"), sizeAndScale.first());
    const QString file = folders.output + QLatin1Char('/') + path;
    if (!QDir().mkpath(QFileInfo(file).path()) || !picture.save(file, "PNG"))
        throw Failure { QStringLiteral("cannot write %1").arg(file) };
}

QString expand(QString text, const QMap<QString, QString> &definitions)
{
    // Longest names first, so that $tile_blue is not read as $tile followed by "_blue".
    QStringList names = definitions.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : names)
        text.replace(QLatin1Char('$') + name, definitions.value(name));
    if (text.contains(QLatin1Char('$')))
        throw Failure { QStringLiteral("unknown definition in \"%1\"").arg(text) };
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: corvane_icongen <recipe file> <own svg folder> <theme folder> <output folder>\n");
        return 2;
    }
    const QString recipePath = QString::fromLocal8Bit(argv[1]);
    const Folders folders { QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
        QString::fromLocal8Bit(argv[4]) };
    QFile recipes(recipePath);
    if (!recipes.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(recipePath));
        return 1;
    }
    QTextStream in(&recipes);
    in.setCodec("UTF-8");
    QMap<QString, QString> definitions;
    static const QRegularExpression definition(QStringLiteral("^\\$([a-z_0-9]+)\\s*=\\s*(.*)$"));
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        try {
            const QRegularExpressionMatch named = definition.match(line);
            if (named.hasMatch())
                definitions.insert(named.captured(1), expand(named.captured(2), definitions));
            else
                renderRecipe(expand(line, definitions), folders);
        } catch (const Failure &failure) {
            std::fprintf(stderr, "%s:%d: %s\n", qPrintable(recipePath), number, qPrintable(failure.message));
            return 1;
        }
    }
    return 0;
}
