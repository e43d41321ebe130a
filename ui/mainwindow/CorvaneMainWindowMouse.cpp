// The window's own mouse handling: dragging the frameless window by its body, and the
// data folder that ten quick clicks open.
#include "CorvaneMainWindow.h"

#include "DataFolder.h"
#include "ui_CorvaneMainWindow.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QUrl>

namespace {

constexpr qint64 kQuickClickMs = 500;
constexpr int kClicksToOpenDataFolder = 10;

qint64 tickMs()
{
    // The clock starts at the first call, so times count from about 0 and are never negative. That
    // leaves negative values free to mean "no click yet" in m_lastLogFolderClickMs.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

void CorvaneMainWindow::mousePressEvent(QMouseEvent *event)
{
    // A press on the window body ends typing; the field's focus-out then lets eventFilter choose
    // the filled or the placeholder look.
    if (m_ui->stackedWidget_device_input_edit->currentWidget() == m_ui->page_customlineedit_widget
        && m_ui->lineEdit_input->hasFocus())
        m_ui->lineEdit_input->clearFocus();
    countLogFolderClicks();
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The grab point relative to the window stays fixed during a drag. With the window at
        // (100, 50) and a press at (130, 70) the offset is (30, 20), so a pointer at (200, 100)
        // puts the window at (170, 80).
        const QPoint offset = event->globalPos() - pos();
        m_dragOffsetX = offset.x();
        m_dragOffsetY = offset.y();
    }
    event->accept();
}

void CorvaneMainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - QPoint(m_dragOffsetX, m_dragOffsetY));
        event->accept();
    }
}

void CorvaneMainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // On a release, buttons() no longer includes the button let go, so this moves the window only
    // while another one is still held.
    if (m_dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - QPoint(m_dragOffsetX, m_dragOffsetY));
        event->accept();
    }
}

void CorvaneMainWindow::countLogFolderClicks()
{
    const qint64 now = tickMs();
    if (m_lastLogFolderClickMs < 0)
        m_lastLogFolderClickMs = now;
    // The gap is measured from the previous press, not from the first of the series.
    if (now - m_lastLogFolderClickMs >= kQuickClickMs)
        m_logFolderClicks = 0;
    else
        ++m_logFolderClicks;
    m_lastLogFolderClickMs = now;
    if (m_logFolderClicks == kClicksToOpenDataFolder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(corvane::dataFolder()));
        m_logFolderClicks = 0;
    }
}
