// The receiver preview: both preview windows, the viewer windows and the bars, showing a
// picture of a receiver's screen as the mirror receiver or the picture pull would deliver
// it (no receiver needed).
#include "Gallery.h"
#include "ReceiverScreens.h"
#include "Scale.h"
#include "VideoPreview.h"
#include "PreviewDrawWidget.h"
#include "ScreenShotToastWidget.h"
#include "ScribbleArea.h"
#include "desktop_preview.h"
#include "desktop_preview_bottom_menubar.h"
#include "desktop_preview_menubar.h"
#include "desktop_preview_second_menubar.h"
#include "desktop_preview_v2.h"
#include "desktop_radioview.h"
#include "desktop_radioview_v2.h"
#include "desktop_radioview_v2_fullscreen.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

using gallery::png;
using gallery::receiverScreen;
using gallery::showVideo;

namespace {

QPushButton *button(QWidget *parent, const char *name)
{
    // The search covers all descendants and matches the object name exactly. It gives null when
    // nothing matches, and the scenes click the result unchecked, so renaming a button in a form
    // means renaming it here too.
    return parent->findChild<QPushButton *>(QLatin1String(name));
}

void showSpinner(desktop_preview_menubar *bar)
{
    // Turns the bar's stack to its second page directly, so a bar can show it without a preview
    // window to report a loading status.
    bar->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->setCurrentIndex(1);
}

// A stroke drawn on the canvas as the presenter's mouse would draw it.
void drawStroke(ScribbleArea *canvas)
{
    // The points are fractions of the canvas size, so the stroke keeps its shape at any scale
    // factor. On a canvas of 1000 by 500, the first point (0.30, 0.62) becomes (300, 310).
    const QList<QPointF> points { { 0.30, 0.62 }, { 0.36, 0.50 }, { 0.44, 0.46 }, { 0.52, 0.52 },
                                  { 0.58, 0.62 }, { 0.66, 0.58 }, { 0.72, 0.48 } };
    auto at = [canvas](const QPointF &p) { return QPointF(p.x() * canvas->width(), p.y() * canvas->height()); };
    QMouseEvent press(QEvent::MouseButtonPress, at(points.first()), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    for (const QPointF &point : points) {
        // A move is caused by no button, hence NoButton first; the held LeftButton in the second
        // place is what marks it as a drag. The first move repeats the position of the press.
        QMouseEvent move(QEvent::MouseMove, at(point), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    // The release names the left button as its cause but no longer lists it as held, since Qt
    // reports the buttons as they are after the event.
    QMouseEvent release(QEvent::MouseButtonRelease, at(points.last()), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
}

} // namespace

// Loading status 2 accompanies a video on show and status 1 the wait for it, here and in the
// viewer scenes.
GALLERY_SCENE("preview/video-window")
{
    auto *window = new desktop_preview_v2(nullptr);
    window->show();
    showVideo(window->videoView());
    window->SLOT_VideoLoadingStatus(2);
    shot.addWindow(window);
}

GALLERY_SCENE("preview/video-window-loading")
{
    auto *window = new desktop_preview_v2(nullptr);
    window->show();
    window->SLOT_VideoLoadingStatus(1);
    shot.addWindow(window);
    shot.settleMs = 500;
}

// Drawing mode with the yellow pen chosen and a stroke on the receiver's screen.
GALLERY_SCENE("preview/video-window-drawing")
{
    auto *window = new desktop_preview_v2(nullptr);
    window->show();
    showVideo(window->videoView());
    window->SLOT_VideoLoadingStatus(2);
    button(window->menubar(), "btnDraw")->click();
    button(window->menubar(), "btnDraw")->click();
    // The pen is chosen before the stroke is sent, because drawStroke only replays mouse events
    // and carries no colour of its own.
    button(window->secondMenubar(), "btnPenYellow")->click();
    drawStroke(window->drawWidget()->canvas());
    shot.addWindow(window);
}

// A picture shown and the notice of a saved screenshot.
GALLERY_SCENE("preview/picture-window")
{
    auto *window = new desktop_preview(nullptr);
    window->show();
    window->showPicture(png(receiverScreen(QSize(1280, 720))));
    ScreenShotToastWidget *notice = window->toastSaved();
    notice->move((window->width() - notice->width()) / 2, window->height() - notice->height() - Scale::size(96));
    notice->showFileSaved(QStringLiteral("2026-12-17-10-42-07.png"));
    // Lifts the notice to the top of the stacking order, so that the picture does not cover it.
    notice->raise();
    shot.addWindow(window);
}

// A receiver turned upright, the tool bar folded away behind its re-open tab.
GALLERY_SCENE("preview/picture-window-portrait")
{
    auto *window = new desktop_preview(nullptr);
    // The rotation is set before the window is laid out and shown, and the picture below has the
    // matching upright shape: 720 by 1280 instead of 1280 by 720.
    window->setServerRotation(90);
    window->showNormalWindow();
    window->show();
    window->showPicture(png(receiverScreen(QSize(720, 1280))));
    button(window->menubar(), "btnArrowDown")->click();
    shot.addWindow(window);
}

GALLERY_SCENE("preview/tool-bars")
{
    auto *host = new QWidget;
    // The #host selector keeps the grey on this widget; a bare background rule would cascade into
    // the bars, which are its children.
    host->setStyleSheet(QStringLiteral("QWidget#host{background: rgb(117, 117, 117);}"));
    host->setObjectName(QStringLiteral("host"));
    const int gap = Scale::size(16);
    auto *control = new desktop_preview_menubar(host);
    // Two columns with one gap around and between them. At factor 1 the gap is 16: the tool bars
    // stand at x = 16, y = 16 and 84, the pens and the re-open tab at x = 344, y = 16 and 96.
    control->setGeometry(gap, gap, Scale::size(312), Scale::size(52));
    auto *drawing = new desktop_preview_menubar(host);
    drawing->setGeometry(gap, 2 * gap + Scale::size(52), Scale::size(312), Scale::size(52));
    button(drawing, "btnDraw")->click();
    showSpinner(drawing);
    auto *pens = new desktop_preview_second_menubar(host);
    pens->setGeometry(2 * gap + Scale::size(312), gap, Scale::size(252), Scale::size(64));
    button(pens, "btnPenYellow")->click();
    auto *reopen = new desktop_preview_bottom_menubar(host);
    reopen->setGeometry(2 * gap + Scale::size(312), 2 * gap + Scale::size(64), Scale::size(48), Scale::size(24));
    // Three gaps plus both column widths, and three gaps plus two rows of the taller bar's height:
    // 612 by 176 at factor 1.
    host->resize(3 * gap + Scale::size(312 + 252), 3 * gap + 2 * Scale::size(64));
    shot.addWindow(host);
    shot.settleMs = 500;
}

GALLERY_SCENE("viewer/full-screen-video")
{
    auto *viewer = new desktop_radioview_v2_fullscreen(nullptr);
    // Screen 0 is also the screen the scale factor is measured on.
    viewer->setGeometry(Scale::desktop()->screenGeometry(0));
    showVideo(viewer->videoView());
    viewer->SLOT_VideoLoadingStatus(2);
    shot.addWindow(viewer);
}

GALLERY_SCENE("viewer/windowed-video-loading")
{
    auto *viewer = new desktop_radioview_v2(nullptr);
    // 528 by 297 is a 16:9 area, 33 times each side.
    viewer->resize(Scale::size(528), Scale::size(297));
    viewer->SLOT_VideoLoadingStatus(1);
    shot.addWindow(viewer);
}

GALLERY_SCENE("viewer/picture")
{
    auto *host = new QWidget;
    host->setStyleSheet(QStringLiteral("QWidget#host{background: white;}"));
    host->setObjectName(QStringLiteral("host"));
    auto *view = new desktop_radioview(host);
    view->setGeometry(Scale::size(16), Scale::size(16), Scale::size(528), Scale::size(297));
    // The view's size plus a margin of 16 on each side: 528 + 32 = 560 and 297 + 32 = 329.
    host->resize(Scale::size(560), Scale::size(329));
    shot.addWindow(host);
    host->show();
    // The picture is made at the view's own size, so the geometry must be set before this line
    // reads it.
    view->showPicture(png(receiverScreen(QSize(view->width(), view->height()))));
}
