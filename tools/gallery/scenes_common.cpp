// The shared small widgets.
#include "CustomLineEdit.h"
#include "Gallery.h"
#include "LoadingRotateWidget.h"
#include "Scale.h"

#include <QLabel>

GALLERY_SCENE("common/spinners")
{
    // The spinners and labels are children of this widget, so handing it alone to the shot covers
    // their deletion too.
    auto *host = new QWidget;
    host->setStyleSheet(QStringLiteral("background:white;"));
    const int cell = Scale::size(64);
    host->resize(cell * 7, cell + Scale::size(24));
    for (int type = 1; type <= 7; ++type) {
        auto *spinner = new LoadingRotateWidget(host);
        spinner->setLoadingType(type);
        // Centres a half-size spinner in its column: with a cell of 64, type 3 sits at x = 2 * 64
        // + 16 = 144 and is 32 wide.
        spinner->setGeometry((type - 1) * cell + cell / 4, cell / 4, cell / 2, cell / 2);
        auto *label = new QLabel(QString::number(type), host);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry((type - 1) * cell, cell - Scale::size(8), cell, Scale::size(24));
    }
    shot.addWindow(host);
}

GALLERY_SCENE("common/line-edit-typing")
{
    auto *host = new QWidget;
    host->setStyleSheet(QStringLiteral("background:white;"));
    auto *field = new CustomLineEdit(host);
    field->move(Scale::size(16), Scale::size(16));
    host->resize(field->width() + Scale::size(32), field->height() + Scale::size(32));
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(Scale::size(16));
    field->setFont(font);
    field->setText(QStringLiteral("192.168.1.20"));
    // Called by hand because the text is set from code, with no typing to trigger it.
    field->slotTextEdit(field->text());
    // Takes effect once the window is active, which the gallery arranges for a shot's first
    // window.
    field->setFocus();
    shot.addWindow(host);
}
