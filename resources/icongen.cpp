// Draws the program's icons: simple flat shapes chosen by words in each file name, so
// every icon is our own drawing. Usage: corvane_icongen <list file> <output folder>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

const int kSize = 48;

QColor tintFor(const QString &name)
{
    if (name.contains(QLatin1String("red")) || name.contains(QLatin1String("error"))
        || name.contains(QLatin1String("failed")) || name.contains(QLatin1String("stop"))
        || name.contains(QLatin1String("remove")))
        return QColor(0xd9, 0x3b, 0x3b);
    if (name.contains(QLatin1String("yellow")) || name.contains(QLatin1String("warning")))
        return QColor(0xf2, 0xb1, 0x1c);
    if (name.contains(QLatin1String("black")))
        return QColor(0x22, 0x22, 0x22);
    if (name.contains(QLatin1String("success")) || name.contains(QLatin1String("connected"))
        || name.contains(QLatin1String("playing")))
        return QColor(0x2e, 0xa0, 0x4f);
    if (name.contains(QLatin1String("select")) || name.contains(QLatin1String("click"))
        || name.contains(QLatin1String("blue")))
        return QColor(0x1f, 0x6f, 0xd6);
    return QColor(0x5a, 0x66, 0x78);
}

void drawArrow(QPainter &p, bool up)
{
    QPainterPath path;
    const qreal tip = up ? 14 : 34;
    const qreal base = up ? 30 : 18;
    path.moveTo(12, base);
    path.lineTo(24, tip);
    path.lineTo(36, base);
    p.drawPath(path);
}

void drawCross(QPainter &p)
{
    p.drawLine(15, 15, 33, 33);
    p.drawLine(33, 15, 15, 33);
}

void drawGlyph(QPainter &p, const QString &name)
{
    if (name.contains(QLatin1String("arrow_up"))) {
        drawArrow(p, true);
    } else if (name.contains(QLatin1String("arrow_down")) || name.contains(QLatin1String("triangle"))) {
        drawArrow(p, false);
    } else if (name.contains(QLatin1String("close")) || name.contains(QLatin1String("remove"))
               || name.contains(QLatin1String("clear")) || name.contains(QLatin1String("failed"))
               || name.contains(QLatin1String("error")) || name.contains(QLatin1String("unable"))) {
        drawCross(p);
    } else if (name.contains(QLatin1String("pen"))) {
        p.drawLine(14, 34, 32, 16);
        p.drawEllipse(QPointF(14, 34), 3, 3);
    } else if (name.contains(QLatin1String("pause"))) {
        p.drawLine(19, 15, 19, 33);
        p.drawLine(29, 15, 29, 33);
    } else if (name.contains(QLatin1String("play")) || name.contains(QLatin1String("resume"))) {
        QPainterPath path;
        path.moveTo(18, 14);
        path.lineTo(34, 24);
        path.lineTo(18, 34);
        path.closeSubpath();
        p.drawPath(path);
    } else if (name.contains(QLatin1String("stop")) || name.contains(QLatin1String("max"))
               || name.contains(QLatin1String("fullscreen")) || name.contains(QLatin1String("normal"))) {
        p.drawRect(QRectF(15, 15, 18, 18));
    } else if (name.contains(QLatin1String("min"))) {
        p.drawLine(14, 32, 34, 32);
    } else if (name.contains(QLatin1String("voice")) || name.contains(QLatin1String("sound"))) {
        p.drawRect(QRectF(12, 20, 6, 8));
        p.drawLine(18, 20, 26, 13);
        p.drawLine(18, 28, 26, 35);
        if (name.contains(QLatin1String("off")) || name.contains(QLatin1String("no_sound")))
            p.drawLine(30, 18, 38, 30);
    } else if (name.contains(QLatin1String("loading")) || name.contains(QLatin1String("connecting"))) {
        p.drawArc(QRectF(13, 13, 22, 22), 30 * 16, 270 * 16);
    } else if (name.contains(QLatin1String("search"))) {
        p.drawEllipse(QRectF(13, 13, 16, 16));
        p.drawLine(27, 27, 35, 35);
    } else if (name.contains(QLatin1String("settings"))) {
        p.drawEllipse(QRectF(17, 17, 14, 14));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(24, 24);
            p.rotate(i * 45);
            p.drawLine(0, -9, 0, -13);
            p.restore();
        }
    } else if (name.contains(QLatin1String("pc")) || name.contains(QLatin1String("logo"))
               || name.contains(QLatin1String("mirror")) || name.contains(QLatin1String("screenshot"))
               || name.contains(QLatin1String("view"))) {
        p.drawRoundedRect(QRectF(11, 13, 26, 18), 2, 2);
        p.drawLine(24, 31, 24, 36);
        p.drawLine(17, 36, 31, 36);
    } else if (name.contains(QLatin1String("home"))) {
        QPainterPath path;
        path.moveTo(13, 24);
        path.lineTo(24, 13);
        path.lineTo(35, 24);
        p.drawPath(path);
        p.drawRect(QRectF(17, 24, 14, 11));
    } else if (name.contains(QLatin1String("reback"))) {
        p.drawArc(QRectF(14, 14, 20, 20), 90 * 16, 270 * 16);
        drawArrow(p, true);
    } else if (name.contains(QLatin1String("network"))) {
        p.drawArc(QRectF(10, 14, 28, 28), 45 * 16, 90 * 16);
        p.drawArc(QRectF(16, 20, 16, 16), 45 * 16, 90 * 16);
        drawCross(p);
    } else if (name.contains(QLatin1String("success"))) {
        p.drawLine(14, 25, 21, 32);
        p.drawLine(21, 32, 35, 16);
    } else if (name.contains(QLatin1String("share"))) {
        p.drawEllipse(QPointF(16, 24), 3, 3);
        p.drawEllipse(QPointF(32, 16), 3, 3);
        p.drawEllipse(QPointF(32, 32), 3, 3);
        p.drawLine(16, 24, 32, 16);
        p.drawLine(16, 24, 32, 32);
    } else if (name.contains(QLatin1String("warning"))) {
        p.drawLine(24, 14, 24, 28);
        p.drawPoint(24, 34);
    } else {
        // connect, disconnect, menus and the device buttons: a plain ring
        p.drawEllipse(QRectF(14, 14, 20, 20));
        if (name.contains(QLatin1String("disconnect")))
            p.drawLine(14, 34, 34, 14);
    }
}

bool drawIcon(const QString &name, const QString &path)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = tintFor(name);
    p.setPen(Qt::NoPen);
    QColor backdrop = tint;
    backdrop.setAlpha(name.contains(QLatin1String("select")) ? 70 : 30);
    p.setBrush(backdrop);
    p.drawRoundedRect(QRectF(2, 2, kSize - 4, kSize - 4), 10, 10);
    p.setPen(QPen(tint, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    drawGlyph(p, name);
    p.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: corvane_icongen <list file> <output folder>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    const QString outputFolder = QString::fromLocal8Bit(argv[2]);
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString name = in.readLine();
        if (name.isEmpty() || name.startsWith(QLatin1Char('#')))
            continue;
        if (!drawIcon(name, outputFolder + QLatin1Char('/') + name))
            return 1;
    }
    return 0;
}
