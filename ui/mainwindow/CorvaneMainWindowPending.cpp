// The window's remaining concerns in their first, plain form: mirroring, the notices'
// answers, preview and view, file sharing, tray, network, popups and looks. Each part
// moves to its own concern file (see CorvaneMainWindow.h) as it is completed there.
#include "CorvaneMainWindow.h"

#include "MirrorStateManager.h"
#include "QsLog.h"
#include "Settings.h"
#include "desktop_heartbeat.h"
#include "desktop_mdns.h"
#include "desktop_preview_control.h"
#include "desktop_radioview.h"
#include "desktop_radioview_v2_fullscreen.h"
#include "desktop_rtsp.h"
#include "ui_CorvaneMainWindow.h"

#include <QTime>

// ---- Preview, view and tabs ----

void CorvaneMainWindow::startRadioview()
{
    if (isRadioviewStarted())
        return;
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_video);
    // Both views start together, so the menu slots switch to full screen and back with only a show
    // or hide call.
    m_ui->widget_view_video->startRadioview(m_serverIp, m_lastLocalIp);
    m_fullscreenView->startRadioview(m_serverIp, m_lastLocalIp);
}

void CorvaneMainWindow::stopRadioview()
{
    // With nothing running the current page stays as it is, so repeated stops do not bring up the
    // exit page.
    if (!isRadioviewStarted())
        return;
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_exit);
    m_ui->widget_view_video->stopRadioview();
    m_fullscreenView->stopRadioview();
    // A stop can arrive while the full-screen view is up, for instance from its own menu, and must
    // take that window away too.
    if (!m_fullscreenView->isHidden())
        m_fullscreenView->hideRadioview();
}

bool CorvaneMainWindow::isRadioviewStarted() const
{
    // One running view is enough: stopRadioview() then still ends both, and startRadioview() does
    // not start a second time.
    return m_ui->widget_view_video->isRadioviewStarted() || m_fullscreenView->isRadioviewStarted();
}

void CorvaneMainWindow::showViewDisabledPage()
{
    // The stop comes first because it may switch to the exit page, which would otherwise replace
    // the page set here.
    stopRadioview();
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_unable);
}

void CorvaneMainWindow::slotTabChooseWidgetChecked(int tabType)
{
    if (tabType == m_currentTab)
        return;
    m_ui->widget_choose_connect->setChecked(tabType == 1);
    m_ui->widget_choose_view->setChecked(tabType == 2);
    m_ui->widget_choose_share_items->setChecked(tabType == 3);
    // Stored before any signal below goes out, so a slot called directly by one of them already
    // sees the new tab.
    m_currentTab = tabType;
    if (tabType == 1) {
        if (isRadioviewStarted())
            emit signalNotifyStatus(STATUS_VIEW_STOP);
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connected);
        return;
    }
    // Every tab except 1 ends a running preview and mirroring first, before the view or file
    // sharing is asked for.
    if (isPreviewStarted())
        m_activePreview->stopPreview();
    if (isMirroring())
        emit signalNotifyStatus(STATUS_MIRROR_STOP);
    if (tabType == 2) {
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_view);
        emit signalNotifyStatus(STATUS_VIEW_START);
    } else {
        emit signalNotifyStatus(STATUS_SHARE_ITEMS);
    }
}

void CorvaneMainWindow::on_btn_view_play_clicked()
{
    startRadioview();
}

void CorvaneMainWindow::menuButtonClickSlot(int hint)
{
    // Hint 0 opens the full-screen view here but closes it in fullScreenMenuButtonClickSlot();
    // hint 3 stops both views from either menu, and other hints do nothing.
    if (hint == 0) {
        m_fullscreenView->showRadioview();
    } else if (hint == 3) {
        stopRadioview();
    }
}

void CorvaneMainWindow::fullScreenMenuButtonClickSlot(int hint)
{
    if (hint == 0)
        m_fullscreenView->hideRadioview();
    else if (hint == 3)
        stopRadioview();
}

void CorvaneMainWindow::radioviewStopByServerSlot()
{
    stopRadioview();
}

void CorvaneMainWindow::slotDealServerStopPreview()
{
    QLOG_DEBUG() << "Screen record of the Receiver is occupied";
}
