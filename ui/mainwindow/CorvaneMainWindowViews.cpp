// Looking at the receiver's screen: the preview window (Mirror control), which shows it and
// controls the receiver from the PC, and the two views of the view tab, the windowed one on
// the view page and the full-screen one shown on request. Also the tabs that switch
// between connecting, viewing and sharing.
#include "CorvaneMainWindow.h"

#include "MirrorRequestToastDialog.h"
#include "QsLog.h"
#include "WindowPlacement.h"
#include "desktop_preview_control.h"
#include "desktop_radioview.h"
#include "desktop_radioview_v2_fullscreen.h"
#include "ui_CorvaneMainWindow.h"

#include <QThread>

namespace {

// Menu hints of the views' bars (1 and 2, the voice, are the views' own business).
constexpr int kHintFullScreen = 0; // windowed view's bar
constexpr int kHintNormalScreen = 0; // full-screen view's bar
constexpr int kHintClose = 3;

} // namespace

// ---- The preview (Mirror control) ----

void CorvaneMainWindow::onMirrorControlStart()
{
    if (!m_activePreview)
        return;
    m_activePreview->setServerRotation(m_rotation);
    if (m_activePreview->isPreviewStarted()) {
        m_activePreview->showWindow();
        bringWindowToFront(m_activePreview->windowId(), false);
        return;
    }
    if (!m_isQuesselPro) {
        m_activePreview->startPreview(m_serverIp, m_lastLocalIp);
        return;
    }
    switch (m_mirrorMode) {
    case 0:
        QLOG_DEBUG() << "Server has disabled tv mirror feature!";
        break;
    case 1:
    case 2:
        m_activePreview->startPreview(m_serverIp, m_lastLocalIp);
        m_activePreview->setTouchEnabled(m_mirrorMode == 1);
        break;
    case 3:
        QLOG_DEBUG() << "CorvaneMainWindow::slotNotifyStatus CAST_AUTH_MODE_REQUEST currentThreadId"
                     << QThread::currentThreadId();
        sendRequest(REQUEST_MIRROR_CONTROL, kRequestWaitMs, m_requestToast, "Waiting for tv mirror permission...");
        break;
    default:
        break;
    }
}

// The receiver's new mirrorMode reaches the preview whether it runs or not.
void CorvaneMainWindow::onMirrorModeChanged()
{
    if (!m_activePreview)
        return;
    switch (m_mirrorMode) {
    case 0:
        if (m_activePreview->isPreviewStarted()) {
            m_activePreview->stopPreview();
            QLOG_DEBUG() << "Server has disabled tv mirror feature!";
        }
        break;
    case 1:
    case 3:
        m_activePreview->setTouchEnabled(true);
        break;
    case 2:
        m_activePreview->setTouchEnabled(false);
        m_activePreview->notifyFeatureDisabled();
        break;
    default:
        break;
    }
}

void CorvaneMainWindow::slotDealServerStopPreview()
{
    QLOG_DEBUG() << "Screen record of the Receiver is occupied";
}

// ---- The views ----

void CorvaneMainWindow::startRadioview()
{
    if (isRadioviewStarted())
        return;
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_video);
    m_ui->widget_view_video->startRadioview(m_serverIp, m_lastLocalIp);
    // It stays hidden until the presenter asks for full screen.
    m_fullscreenView->startRadioview(m_serverIp, m_lastLocalIp);
}

void CorvaneMainWindow::stopRadioview()
{
    if (!isRadioviewStarted())
        return;
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_exit);
    m_ui->widget_view_video->stopRadioview();
    m_fullscreenView->stopRadioview();
    if (!m_fullscreenView->isHidden())
        m_fullscreenView->hideRadioview();
}

bool CorvaneMainWindow::isRadioviewStarted() const
{
    return m_ui->widget_view_video->isRadioviewStarted() || m_fullscreenView->isRadioviewStarted();
}

void CorvaneMainWindow::showViewDisabledPage()
{
    stopRadioview();
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_unable);
}

// The receiver allows viewing (radioMode 1) or not; an older receiver never does.
void CorvaneMainWindow::onViewStart()
{
    if (m_isQuesselPro && m_radioMode == 1) {
        startRadioview();
        return;
    }
    if (m_isQuesselPro && m_radioMode == 0) {
        QLOG_DEBUG() << "Server has disabled view!";
    }
    showViewDisabledPage();
}

// A change of the receiver's radioMode starts or ends the views whichever tab is current.
void CorvaneMainWindow::onRadioModeChanged()
{
    if (m_radioMode == 0) {
        if (isRadioviewStarted()) {
            emit signalNotifyStatus(STATUS_VIEW_DISABLED);
            QLOG_DEBUG() << "Server has disabled view feature!";
        }
    } else if (m_radioMode == 1) {
        if (!isRadioviewStarted())
            emit signalNotifyStatus(STATUS_VIEW_START);
    }
}

// The play button starts the views again without asking the receiver's radioMode.
void CorvaneMainWindow::on_btn_view_play_clicked()
{
    startRadioview();
}

void CorvaneMainWindow::menuButtonClickSlot(int hint)
{
    if (hint == kHintFullScreen) {
        m_fullscreenView->showRadioview();
        bringWindowToFront(m_fullscreenView->windowId(), false);
    } else if (hint == kHintClose) {
        stopRadioview();
    }
}

// Back to normal screen only hides the full-screen view: both views keep running.
void CorvaneMainWindow::fullScreenMenuButtonClickSlot(int hint)
{
    if (hint == kHintNormalScreen)
        m_fullscreenView->hideRadioview();
    else if (hint == kHintClose)
        stopRadioview();
}

void CorvaneMainWindow::radioviewStopByServerSlot()
{
    stopRadioview();
}

// ---- Tabs ----

void CorvaneMainWindow::slotTabChooseWidgetChecked(int tabType)
{
    if (tabType == m_currentTab)
        return;
    m_ui->widget_choose_connect->setChecked(tabType == 1);
    m_ui->widget_choose_view->setChecked(tabType == 2);
    m_ui->widget_choose_share_items->setChecked(tabType == 3);
    m_currentTab = tabType;
    if (tabType == 1) {
        if (isRadioviewStarted())
            emit signalNotifyStatus(STATUS_VIEW_STOP);
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connected);
        return;
    }
    // Viewing and sharing end the preview and the mirroring first.
    if (isPreviewStarted())
        m_activePreview->stopPreview();
    if (isMirroring())
        emit signalNotifyStatus(STATUS_MIRROR_STOP);
    if (tabType == 2) {
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_view);
        emit signalNotifyStatus(STATUS_VIEW_START);
    } else {
        // The body page stays: resetShareTab gives the highlight back when sharing ends.
        emit signalNotifyStatus(STATUS_SHARE_ITEMS);
    }
}
