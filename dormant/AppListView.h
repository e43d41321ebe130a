#pragma once

#include <QListWidget>

// A list of the desktop's visible application windows with their icons and titles, filled
// once, when built.
class AppListView : public QListWidget {
    Q_OBJECT
public:
    explicit AppListView(QWidget *parent);

    // The windows listed, in list order.
    const QList<quintptr> &windowIds() const { return windows; }

private:
    QList<quintptr> windows;
};
