#include "IconSheet.h"

#include <QDirIterator>
#include <QPainter>
#include <QStringList>

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 130;
constexpr int kPictureBox = 80;

void drawChecker(QPainter &painter, const QRect &area)
{
    const int square = 8;
    for (int y = area.top(); y < area.bottom(); y += square)
        for (int x = area.left(); x < area.right(); x += square) {
            const bool dark = ((x - area.left()) / square + (y - area.top()) / square) % 2;
            painter.fillRect(QRect(x, y, square, square).intersected(area), dark ? QColor(200, 200, 200) : Qt::white);
        }
}

} // namespace

QImage renderIconSheet(const QString &resourceFolder)
{
    QStringList files;
    QDirIterator it(resourceFolder, QDir::Files);
    while (it.hasNext())
        files.append(it.next());
    files.sort();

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
        const QRect box(cell.center().x() - kPictureBox / 2, cell.top() + 8, kPictureBox, kPictureBox);
        drawChecker(painter, box);
        const QImage picture(files.at(i));
        if (picture.isNull()) {
            painter.setPen(Qt::red);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("NULL"));
        } else {
            const QImage fitted = picture.width() > kPictureBox || picture.height() > kPictureBox
                ? picture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : picture;
            painter.drawImage(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2, fitted);
        }
        painter.setPen(Qt::black);
        const QString label = files.at(i).section(QLatin1Char('/'), -1)
            + QStringLiteral("\n%1x%2").arg(picture.width()).arg(picture.height());
        painter.drawText(QRect(cell.left() + 4, box.bottom() + 4, kCellWidth - 8, kCellHeight - kPictureBox - 12),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, label);
    }
    return sheet;
}
