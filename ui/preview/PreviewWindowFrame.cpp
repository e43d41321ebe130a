// The preview window's own frame: moving by the title bar, resizing by the edges and
// corners, the title bar's buttons, and touches on the picture.
#include "PreviewWindow.h"

#include "CommandChannelSlot.h"
#include "MyLineEdit.h"
#include "Scale.h"
#include "desktop_eventhelper.h"

#include <QDesktopWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace {
const char kMaximiseLook[] = "border-image: url(:/res/res/vedizezuv/icon_win_max.png);";
const char kRestoreLook[] = "border-image: url(:/res/res/vedizezuv/icon_win_normal.png);";
// Screen pixels left over in height for a portrait window, half above and half below; not scaled.
constexpr int kPortraitMargin = 100;

Qt::CursorShape cursorOf(PreviewWindow::EdgeRegion region)
{
    switch (region) {
    case PreviewWindow::Top:
    case PreviewWindow::Bottom:
        return Qt::SizeVerCursor;
    case PreviewWindow::Left:
    case PreviewWindow::Right:
        return Qt::SizeHorCursor;
    case PreviewWindow::TopLeft:
    case PreviewWindow::BottomRight:
        return Qt::SizeFDiagCursor;
    case PreviewWindow::BottomLeft:
    case PreviewWindow::TopRight:
        return Qt::SizeBDiagCursor;
    case PreviewWindow::None:
        break;
    }
    return Qt::ArrowCursor;
}

// The whole first screen, including the part a task bar takes up.
QRect screenRect()
{
    return Scale::desktop()->screenGeometry(0);
}
} // namespace

void PreviewWindow::showNormalWindow()
{
    const QRect screen = screenRect();
    int w = Scale::size(m_traits.normalWidth);
    int h = Scale::size(kDesignHeight);
    // Portrait takes its height from the screen and a 9:16 width. On a 1920 x 1080 screen h is 980
    // and w is floor(551.25) = 551, placed at x 684, y 50.
    if (m_serverRotation == 90 || m_serverRotation == 270) {
        h = screen.height() - kPortraitMargin;
        w = int(std::floor(h * 9 * 0.0625));
    }
    setGeometry((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
    // The flag and the button's look change together, since on_btn_win_resize_clicked() goes by
    // the flag alone.
    m_maximized = false;
    m_form.btnResize->setStyleSheet(QLatin1String(kMaximiseLook));
}

void PreviewWindow::on_btn_win_min_clicked()
{
    showMinimized();
}

// Ends up in closeEvent(), which stops the preview instead of closing the window.
void PreviewWindow::on_btn_win_close_clicked()
{
    close();
}

// Full screen and back. The restored size is the landscape design size at a whole-number
// scale, whatever the receiver's rotation.
void PreviewWindow::on_btn_win_resize_clicked()
{
    const QRect screen = screenRect();
    // The fraction is cut off: a factor of 1.5 gives 1, so the window is restored to 998 x 602.
    const int k = int(Scale::factor());
    if (m_maximized) {
        m_form.btnResize->setStyleSheet(QLatin1String(kMaximiseLook));
        applyTitleBarSizes(k);
        resize(kDesignWidth * k, kDesignHeight * k);
        move((screen.width() - kDesignWidth * k) / 2, (screen.height() - kDesignHeight * k) / 2);
        m_maximized = false;
    } else {
        m_form.btnResize->setStyleSheet(QLatin1String(kRestoreLook));
        applyTitleBarSizes(k);
        // Filling the screen is a plain resize, not Qt's maximised state, so isMaximized() does
        // not report it and m_maximized has to.
        resize(screen.width(), screen.height());
        move(0, 0);
        m_maximized = true;
    }
}

// Multiplies design sizes by k: at 2 the buttons are 66 pixels square and the title bar is 80
// high.
void PreviewWindow::applyTitleBarSizes(int k)
{
    for (QPushButton *button : { m_form.btnMin, m_form.btnResize, m_form.btnClose })
        button->setFixedSize(33 * k, 33 * k);
    m_form.titleIcon->setFixedSize(24 * k, 24 * k);
    m_form.iconBox->resize(239 * k, kTitleHeight * k);
    m_form.buttonBox->resize(124 * k, kTitleHeight * k);
    m_form.title->setFixedHeight(kTitleHeight * k);
}

// The region is changed only here, so the cursor always matches the edge that a press would drag.
void PreviewWindow::setEdgeRegion(EdgeRegion region)
{
    m_edgeRegion = region;
    setCursor(cursorOf(region));
}

// The bands along the edges are kBorderWidth + 1 pixels wide; corners first.
void PreviewWindow::updateEdgeRegion(const QPoint &global)
{
    const QRect r = geometry();
    const int b = kBorderWidth;
    const int px = global.x();
    const int py = global.y();
    // QRect's right and bottom are the last pixels inside. A window 998 wide at x 100 ends at
    // 1097: its left band is 100 to 104, its right band 1093 to 1097.
    const bool left = r.left() <= px && px <= r.left() + b;
    const bool right = r.right() - b <= px && px <= r.right();
    const bool top = r.top() <= py && py <= r.top() + b;
    const bool bottom = r.bottom() - b <= py && py <= r.bottom();
    EdgeRegion region = None;
    // In a corner two flags are true, so testing single edges first would make the corners
    // unreachable.
    if (left && top)
        region = TopLeft;
    else if (right && bottom)
        region = BottomRight;
    else if (left && bottom)
        region = BottomLeft;
    else if (right && top)
        region = TopRight;
    else if (left)
        region = Left;
    else if (right)
        region = Right;
    else if (top)
        region = Top;
    else if (bottom)
        region = Bottom;
    setEdgeRegion(region);
}

// The dragged edge follows the pointer; the opposite edge stays, and a moving top or left
// edge stops at the minimum size.
void PreviewWindow::edgeDragStep(const QPoint &global)
{
    const QRect r = geometry();
    int left = r.left();
    int top = r.top();
    int right = r.right();
    int bottom = r.bottom();
    const QSize minimum = minimumSize();
    const EdgeRegion region = m_edgeRegion;
    if (region == Top || region == TopLeft || region == TopRight) {
        // Checked here because letting setGeometry() enforce the minimum would push the fixed
        // bottom edge along. With bottom 601 and minimum 200, y 400 is followed, but at y 401 the
        // top stays where it was.
        if (bottom - global.y() > minimum.height())
            top = global.y();
    }
    // No check is needed for this edge: setGeometry() holds the size at the minimum while the top
    // left corner stays.
    if (region == Bottom || region == BottomLeft || region == BottomRight)
        bottom = global.y() - 1;
    if (region == Left || region == TopLeft || region == BottomLeft) {
        if (right - global.x() > minimum.width())
            left = global.x();
    }
    if (region == Right || region == BottomRight || region == TopRight)
        right = global.x() - 1;
    applyTitleBarSizes(int(Scale::factor()));
    setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        filterMouse(watched, static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Enter:
        // The picture reports no moves without a button, so entering it is the moment to clear a
        // region left over from the frame.
        if (watched == m_form.picture && m_traits.enterResetsEdge)
            setEdgeRegion(None);
        break;
    default:
        break;
    }
    // The filter only watches: the widgets still get their events.
    return false;
}

// A press starts an edge drag (the pointer on an edge), a title-bar drag (left button) or a
// touch on the picture (any button); moves and the release go on with what the press began.
void PreviewWindow::filterMouse(QObject *watched, QMouseEvent *event)
{
    // Screen coordinates stay valid while the window moves or resizes under the pointer; local
    // ones would shift with it.
    const QPoint global = event->globalPos();
    const bool onTitle = watched == m_form.title;
    const bool onPicture = watched == m_form.picture;
    desktop_eventhelper *channel = m_channels->current();
    // Touch positions are local to the picture, so its current size is sent with them.
    const QSize pictureSize = m_form.picture->size();
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // Qt sends a double click in place of the second press. On the picture it counts as a
        // press, or the second touch would have a release but no start; elsewhere it does nothing.
        if (!onPicture)
            break;
        Q_FALLTHROUGH();
    case QEvent::MouseButtonPress:
        // The region comes from the last move without a button and is tested first, so an edge
        // wins over the title bar and the picture.
        if (m_edgeRegion != None) {
            m_mousePressed = true;
            event->accept();
        } else if (onTitle && event->button() == Qt::LeftButton) {
            m_mousePressed = true;
            // Keeps the grabbed point under the pointer. A press at (500, 120) on a window at
            // (461, 100) stores (39, 20); a move to (510, 130) then puts the window at (471, 110).
            m_dragOffset = global - pos();
            event->accept();
        } else if (onPicture) {
            if (channel)
                channel->sendTouchPressEvent(pictureSize, event->localPos());
            m_mousePressed = true;
        }
        break;
    case QEvent::MouseMove:
        // The region is worked out only while nothing is pressed, so a drag keeps its edge even
        // when the pointer leaves the band.
        if (!m_mousePressed) {
            updateEdgeRegion(global);
        } else if (m_edgeRegion != None) {
            edgeDragStep(global);
        } else if (onTitle && (event->buttons() & Qt::LeftButton)) {
            move(global - m_dragOffset);
            event->accept();
        } else if (onPicture && channel) {
            channel->sendTouchMoveEvent(pictureSize, event->localPos());
        }
        break;
    case QEvent::MouseButtonRelease:
        // The region still tells an edge drag from other presses here; clearing it restores the
        // arrow until the next move finds an edge again.
        if (m_edgeRegion != None) {
            setEdgeRegion(None);
            releaseMouse();
            m_mousePressed = false;
        } else if (onTitle) {
            m_mousePressed = false;
        } else if (onPicture) {
            if (channel)
                channel->sendTouchReleaseEvent(pictureSize, event->localPos(), event->button());
            m_mousePressed = false;
            // Typing keeps reaching the receiver after every click on the picture.
            if (m_inputEdit->isVisible())
                m_inputEdit->setFocus(Qt::OtherFocusReason);
        }
        break;
    default:
        break;
    }
}
