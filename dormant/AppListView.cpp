/*
 * Fills the list once from the desktop's windows, adding one row and one id per window in the same
 * pass, so that row n and windows[n] belong together.
 */
#include "AppListView.h"

#include "WindowList.h"

#include <QDebug>

AppListView::AppListView(QWidget *parent)
    : QListWidget(parent)
{
    QFont itemFont = font();
    itemFont.setPixelSize(15);
    const QList<corvane::platform::ApplicationWindow> found = corvane::platform::listApplicationWindows();
    for (const corvane::platform::ApplicationWindow &window : found) {
        qDebug() << "title:" << window.title;
        windows.append(window.id);
        QIcon icon;
        if (!window.icon.isNull())
            icon.addPixmap(QPixmap::fromImage(window.icon), QIcon::Normal, QIcon::Off);
        // Given this list as parent, the item appends itself and is owned by the list.
        auto *item = new QListWidgetItem(icon, window.title, this);
        item->setFont(itemFont);
    }
}
