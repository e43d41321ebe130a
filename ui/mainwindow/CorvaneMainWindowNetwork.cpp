// The network watcher: every 3000 ms the PC's address and network name are read again; a
// lost address ends the session and shows the no-network page, a returning one the
// connect page. The receiver list follows discovery and drops receivers gone quiet.
#include "CorvaneMainWindow.h"

#include "CorvaneDeviceListView.h"
#include "MainWindowStatus.h"
#include "QsLog.h"
#include "ui_CorvaneMainWindow.h"

#include <utility>

QString CorvaneMainWindow::networkText(const QString &networkName)
{
    return tr("<html><head/><body><p><span style='color:rgba(60,60,67,0.6);'>Make sure you are connected to the "
              "same network as the receiver.</span><span style='color:rgb(24, 144, 255);'> Current network: "
              "%1</span></p></body></html>")
        .arg(networkName);
}

void CorvaneMainWindow::updateNetwork()
{
    const HardInfoManager::NetworkState network = m_hardInfo.networkState();
    QString name = network.name;
    const QString address = network.localIp;
    const bool available = !address.isEmpty();
    if (!available)
        name = QStringLiteral("NULL");
    QLOG_DEBUG() << "network status " << available << " ip " << address << " ssid " << name;
    if (name != m_lastNetworkName) {
        m_lastNetworkName = name;
        m_ui->label_connect_no_device_tip->setText(networkText(name));
    }
    if (address != m_lastLocalIp)
        m_lastLocalIp = address;
    if (available != m_networkAvailable) {
        m_networkAvailable = available;
        if (available) {
            QLOG_DEBUG() << "Network is available";
            emit signalNotifyStatus(STATUS_NETWORK_AVAILABLE);
        } else {
            QLOG_DEBUG() << "Network is unavailable";
            emit signalNotifyStatus(STATUS_NETWORK_UNAVAILABLE);
        }
    }
}

void CorvaneMainWindow::onNetworkChanged(bool available)
{
    if (available) {
        m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connect);
        listReceiversHeardBeforeFirstPaint();
        m_ui->listWidget->clearAll();
        m_deviceCleanupTimer.start(m_deviceCleanupPeriodMs);
        return;
    }
    // The session ends as on a disconnection: its file dialogs close, a connection attempt
    // still under way gives the window its clicks back (no answer will come to do it), and
    // the tabs that serve a receiver go.
    closeFileDialogs();
    setUiEnabled(true);
    resetConnection();
    hideReceiverTabs();
    m_deviceCleanupTimer.stop();
    m_ui->stackedWidget_connect_body->setCurrentWidget(m_ui->page_connect_no_device);
    resetConnectInput();
    m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_unconnected);
}

void CorvaneMainWindow::slotDeviceAvailibleList(QList<receiver_device> data)
{
    // The first picture shows the window as built: receivers heard before it is on the
    // screen join the list right after it, instead of their rows and the list's page
    // delaying it. Batches keep their order.
    if ((!m_firstPaintDone && isVisible()) || !m_receiversBeforeFirstPaint.isEmpty()) {
        m_receiversBeforeFirstPaint.append(data);
        return;
    }
    m_ui->listWidget->updateAvailableDevices(data);
}

void CorvaneMainWindow::listReceiversHeardBeforeFirstPaint()
{
    const QList<QList<receiver_device>> batches = std::exchange(m_receiversBeforeFirstPaint, {});
    for (const QList<receiver_device> &batch : batches)
        m_ui->listWidget->updateAvailableDevices(batch);
}

void CorvaneMainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (m_firstPaintDone)
        return;
    m_firstPaintDone = true;
    // Queued: the list follows once this picture has gone to the screen.
    QMetaObject::invokeMethod(this, &CorvaneMainWindow::listReceiversHeardBeforeFirstPaint, Qt::QueuedConnection);
}

void CorvaneMainWindow::hideEvent(QHideEvent *event)
{
    // Hidden before its first paint: no picture to wait for.
    listReceiversHeardBeforeFirstPaint();
    QMainWindow::hideEvent(event);
}

void CorvaneMainWindow::slotClearUselessDevices()
{
    listReceiversHeardBeforeFirstPaint();
    m_ui->listWidget->clearUselessDevices();
}

void CorvaneMainWindow::slotNoDeviceExist()
{
    m_ui->stackedWidget_connect_body->setCurrentWidget(m_ui->page_connect_no_device);
}

void CorvaneMainWindow::slotDevicesExist()
{
    m_ui->stackedWidget_connect_body->setCurrentWidget(m_ui->page_connect_devices);
}
