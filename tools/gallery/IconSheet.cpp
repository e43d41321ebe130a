/*
 * Renders the pictures under a folder into one grid image, six cells to a row. The file list is
 * collected and sorted first, because its length fixes the sheet's height. Each picture then goes
 * through the same fitting step twice, once per box, with the backdrop painted before the picture
 * so that transparent parts show it. Design size and backdrop colour come from text stored in the
 * picture file.
 */
#include "IconSheet.h"

#include <QDirIterator>
#include <QPainter>
#include <QStringList>

namespace
{

constexpr int kColumns = 6;
constexpr int kCellWidth = 330;
constexpr int kCellHeight = 190;
constexpr int kSmallBox = 110; // the picture at its design size (screens up to 1920 wide)
constexpr int kLargeBox = 190; // the picture as drawn on a screen twice as wide
constexpr int kLabelHeight = 34;

void drawChecker(QPainter &painter, const QRect &area)
{
    const int square = 8;
    for (int y = area.top(); y < area.bottom(); y += square)
        for (int x = area.left(); x < area.right(); x += square) {
            // Squares are counted from the area's own corner, so the pattern starts white there
            // wherever the area lies on the sheet.
            const bool dark = ((x - area.left()) / square + (y - area.top()) / square) % 2;
            painter.fillRect(QRect(x, y, square, square).intersected(area), dark ? QColor(200, 200, 200) : Qt::white);
        }
}

// The generator keeps the colour each picture is shown on and its design size in the file.
void drawBackdrop(QPainter &painter, const QRect &area, const QImage &picture)
{
    const QColor backdrop(picture.text(QStringLiteral("Backdrop")));
    if (backdrop.isValid())
        painter.fillRect(area, backdrop);
    else
        drawChecker(painter, area);
}

QSize designSize(const QImage &picture)
{
    // A text of "24x16" gives 24 by 16. A missing or malformed text yields a zero in at least one
    // part, which makes the size empty and selects the picture's pixel size instead.
    const QStringList parts = picture.text(QStringLiteral("DesignSize")).split(QLatin1Char('x'));
    const QSize size(parts.value(0).toInt(), parts.value(1).toInt());
    return size.isEmpty() ? picture.size() : size;
}

void drawFitted(QPainter &painter, const QRect &box, const QImage &picture, QSize size)
{
    // Shrinks but never enlarges: a 100x100 design fits the small box as it is, while its doubled
    // 200x200 is reduced to 148x148 in the 190x148 large box.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    const QRect target(
        box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height());
    drawBackdrop(painter, target.adjusted(-6, -6, 6, 6), picture);
    painter.drawImage(target, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

QImage renderIconSheet(const QString &resourceFolder)
{
    QStringList files;
    QDirIterator it(resourceFolder, { QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.svg") },
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();

    // Rounds up, so 13 files take 3 rows. With no files the sheet still gets one blank row, since
    // a painter cannot work on an image of zero height.
    const int rows = (files.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, qMax(1, rows) * kCellHeight, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        const QRect cell((i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight, kCellWidth, kCellHeight);
        const int boxHeight = kCellHeight - kLabelHeight - 8;
        const QRect small(cell.left() + 6, cell.top() + 6, kSmallBox, boxHeight);
        const QRect large(small.right() + 8, cell.top() + 6, kLargeBox, boxHeight);
        const QImage picture(files.at(i));
        // An unreadable file keeps its cell and is marked in red, so it stands out and the cells
        // after it do not shift.
        if (picture.isNull()) {
            painter.setPen(Qt::red);
            painter.drawText(small, Qt::AlignCenter, QStringLiteral("NULL"));
        } else {
            const QSize design = designSize(picture);
            drawFitted(painter, small, picture, design);
            drawFitted(painter, large, picture, design * 2);
        }
        painter.setPen(Qt::black);
        // Cuts the folder and the slash after it, so the folder must be passed without a trailing
        // slash: ":/res" turns ":/res/a/b.png" into "a/b.png".
        const QString label = files.at(i).mid(resourceFolder.size() + 1)
            + QStringLiteral("  %1x%2").arg(designSize(picture).width()).arg(designSize(picture).height());
        painter.drawText(QRect(cell.left() + 4, cell.bottom() - kLabelHeight, kCellWidth - 8, kLabelHeight),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, label);
    }
    return sheet;
}
