// Receiver sessions: connecting by typed PIN code or address (the list connects through
// the handshake directly), the PIN notice, the per-receiver objects, disconnecting, the
// goodbye to older receivers and leaving the application.
#include "CorvaneMainWindow.h"

#include "CorvaneDeviceListView.h"
#include "HistoryConnectDataHelper.h"
#include "LoadingRotateWidget.h"
#include "Messenger.h"
#include "PassWordToastDialog.h"
#include "QsLog.h"
#include "ServerConnectHelper.h"
#include "Settings.h"
#include "desktop_connect_manager_old.h"
#include "desktop_heartbeat.h"
#include "desktop_preview.h"
#include "desktop_preview_control.h"
#include "desktop_preview_v2.h"
#include "ui_CorvaneMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTcpSocket>
#include <QThread>

namespace {

// The goodbye in doSayByebye goes to this port over a connection of its own, not through the
// session's objects.
constexpr quint16 kCommandChannelPort = 8121;
// Limits the connect and the write separately, so one goodbye can take up to about 6000 ms, longer
// than the 3000 ms waitForGoodbye gives it.
constexpr int kGoodbyeConnectMs = 3000;
// How long the window waits for a goodbye still being sent when it goes.
constexpr int kGoodbyeJoinMs = 3000;
constexpr int kPinDigits = 6;

// Compares with ASCII '0' to '9', so digits of other scripts are rejected. "012345" passes,
// "12345" and an empty text fail on length, and "12a456" fails at its third character.
bool isSixDigitPin(const QString &text)
{
    if (text.size() != kPinDigits)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// Blocks or restores the mouse for the central widget and its children without greying them; the
// keyboard is not affected. A connection attempt sets the lock, so each way it can end must reach
// a handler that lifts it: onConnected, onConnectFailed, onDisconnected or onPasswordInputCancel.
void CorvaneMainWindow::setUiEnabled(bool enabled)
{
    m_ui->centralwidget->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void CorvaneMainWindow::on_btn_device_connect_clicked()
{
    setConnectButtonStyle(3);
    setUiEnabled(false);
    // Set before the helper runs: onConnectFailed and onPasswordInputCancel read it to decide
    // whether the input field or the device list has to be put back.
    m_byInput = true;
    m_connectHelper->connectByInput(m_ui->lineEdit_input->text());
}

void CorvaneMainWindow::keyPressEvent(QKeyEvent *event)
{
    // Calling the button's slot keeps Return and the mouse click on one path, with the same lock
    // and the same m_byInput.
    if (event->key() == Qt::Key_Return && m_ui->lineEdit_input->hasFocus()) {
        qDebug() << "keycode:" << event->key();
        on_btn_device_connect_clicked();
    }
}

void CorvaneMainWindow::slotConnectDevice(QString ip, QString mac, QString name, bool isHistoryDevice, bool byInput,
    bool isQuesselPro, bool havePassword, bool isPreviewV2, bool isWindows)
{
    m_byInput = byInput;
    setUiEnabled(false);
    // With a password the attempt pauses here and the window stays locked. The details are not
    // stored: slotPassWordCheckSuccess receives them again as arguments and makes the call to
    // startConnectDevice that is skipped here.
    if (havePassword) {
        m_passwordToast->setDeviceName(name);
        showToastCentred(m_passwordToast);
        return;
    }
    startConnectDevice(ip, mac, name, isHistoryDevice, byInput, isQuesselPro, isPreviewV2, isWindows);
}

void CorvaneMainWindow::slotGetServerInforError(bool byInput)
{
    // Must be set before the status goes out, because onConnectFailed chooses the place of the
    // error from it.
    m_byInput = byInput;
    emit signalNotifyStatus(STATUS_CONNECT_FAILED);
}

void CorvaneMainWindow::slotPassWordCheckFailed(bool byInput)
{
    m_byInput = byInput;
    emit signalNotifyStatus(STATUS_CONNECT_FAILED);
}

void CorvaneMainWindow::slotPassWordCheckSuccess(QString ip, QString mac, QString name, bool isHistoryDevice,
    bool byInput, bool isQuesselPro, bool isPreviewV2, bool isWindows)
{
    m_byInput = byInput;
    startConnectDevice(ip, mac, name, isHistoryDevice, byInput, isQuesselPro, isPreviewV2, isWindows);
}

void CorvaneMainWindow::slotPasswordInputOKEvent(QString pwd)
{
    // A PIN of the wrong form is not passed to the helper; it ends the attempt like a failed
    // connection, which also unlocks the window.
    if (isSixDigitPin(pwd))
        m_connectHelper->checkPassword(pwd);
    else
        emit signalNotifyStatus(STATUS_CONNECT_FAILED);
}

void CorvaneMainWindow::slotPasswordInputCancelEvent()
{
    emit signalNotifyStatus(STATUS_PASSWORD_INPUT_CANCEL);
}

// Builds the objects of one session: a heartbeat for either kind of receiver, plus a Messenger for
// a Quessel Pro or a desktop_connect_manager_old for an older one. resetConnection is the
// counterpart that takes them down again.
void CorvaneMainWindow::startConnectDevice(const QString &ip, const QString &mac, const QString &name,
    bool isHistoryDevice, bool byInput, bool isQuesselPro, bool isPreviewV2, bool isWindows)
{
    Q_UNUSED(byInput)
    Q_UNUSED(isWindows)
    resetServerInfo();
    // These assignments must follow resetServerInfo, which would wipe them. As the strings come in
    // by reference, a caller must not pass m_serverIp, m_serverMac or m_serverName themselves:
    // they would be empty by now.
    m_serverIp = ip;
    m_serverMac = mac;
    m_serverName = name;
    m_isHistoryDevice = isHistoryDevice;
    m_isQuesselPro = isQuesselPro;
    m_isPreviewV2Version = isPreviewV2;
    QLOG_DEBUG() << "connect device:" << ip << name << mac << "isQuesselPro:" << (isQuesselPro ? "true" : "false")
                 << " isPreviewV2Version:" << (isPreviewV2 ? "true" : "false");

    m_previewKind = isPreviewV2;
    // Selects one of the two existing previews; starting it is left to onRequestAllowed.
    m_activePreview = choosePreview(isPreviewV2);

    m_heartbeat = new desktop_heartbeat(ip.toLatin1().constData());
    // Connected before start() so that no early command is lost. The commands are status codes and
    // enter the same slot as the window's own.
    connect(m_heartbeat, &desktop_heartbeat::signalCmdFromAirplay, this, &CorvaneMainWindow::slotNotifyStatus);
    m_heartbeat->start();

    if (isQuesselPro) {
        QLOG_DEBUG() << "================is Quessel Pro servr version";
        // Goes out before the Messenger exists, so that a drop during the connect finds
        // STATUS_CONNECTING and is taken by dealDisconnectCommand as a failed connection.
        emit signalNotifyStatus(STATUS_CONNECTING);
        delete m_messenger;
        m_messenger = new Messenger(ip);
        // The string form of connect picks the overloads by their argument lists; signalCmd and
        // dealCMD each exist in three variants, and each pair must match exactly.
        connect(m_messenger, SIGNAL(signalCmd(short, QString)), this, SLOT(dealCMD(short, QString)));
        connect(m_messenger, SIGNAL(signalCmd(short, short)), this, SLOT(dealCMD(short, short)));
        connect(m_messenger, SIGNAL(signalCmd(short)), this, SLOT(dealCMD(short)));
    } else {
        QLOG_DEBUG() << "================is old Server version";
        m_oldConnectManager = new desktop_connect_manager_old(ip);
        connect(m_oldConnectManager, &desktop_connect_manager_old::report_status_signal, this,
            &CorvaneMainWindow::slotOldConnectManagerUpdateUI);
        m_oldConnectManager->start();
    }
    QLOG_DEBUG() << "CorvaneMainWindow::startConnectDevice" << QThread::currentThreadId();
}

// Translates the older manager's numbers into the window's status codes, so both kinds of receiver
// share the same handlers. For example, 3 becomes STATUS_CONNECT_FAILED and leads to
// onConnectFailed; a number outside 0 to 3 is dropped.
void CorvaneMainWindow::slotOldConnectManagerUpdateUI(int status)
{
    switch (status) {
    case 0:
        emit signalNotifyStatus(STATUS_CONNECTING);
        break;
    case 1:
        emit signalNotifyStatus(STATUS_CONNECTED);
        break;
    case 2:
        emit signalNotifyStatus(STATUS_DISCONNECTED);
        break;
    case 3:
        emit signalNotifyStatus(STATUS_CONNECT_FAILED);
        break;
    default:
        break;
    }
}

void CorvaneMainWindow::saveHistoryIfNeeded()
{
    // A device that came from the history is not added again, and one without a MAC address is not
    // recorded. The call comes from onConnected, so failed attempts leave no entry.
    if (m_isHistoryDevice || m_serverMac.isEmpty())
        return;
    QLOG_DEBUG() << "saveHistoryConnectData:" << m_serverMac << m_serverIp << m_serverName;
    HistoryConnectDataHelper::instance()->addHistoryDevice(m_serverMac, m_serverIp, m_serverName);
}

void CorvaneMainWindow::on_btn_disconnect_clicked()
{
    // Null with an older receiver, which gets its goodbye from the thread started below instead.
    if (m_messenger)
        m_messenger->sendDisconnect();
    if (!m_isQuesselPro) {
        // Has to happen before the status goes out, since onDisconnected leads to resetServerInfo,
        // which clears m_serverIp.
        m_sayByebyeIp = m_serverIp;
        startSayByebyeThread();
    }
    emit signalNotifyStatus(STATUS_DISCONNECTED);
}

// Common end of a session, whether it failed, was cancelled or was disconnected. It may run when
// no session object was ever created, for instance after a rejected PIN, so each pointer is tested
// and then set to null, which makes a second call harmless.
void CorvaneMainWindow::resetConnection()
{
    // The users of the connection (mirroring, preview, radio view, open requests) are stopped
    // while the session objects and the server fields still exist.
    stopMirror();
    if (isPreviewStarted())
        m_activePreview->stopPreview();
    stopRadioview();
    endRequestsOfTheSession();

    m_currentTab = 1;
    m_ui->widget_choose_connect->setChecked(true);
    m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connect);
    m_ui->stackedWidget_connect_body->setCurrentWidget(
        isDeviceListEmpty() ? m_ui->page_connect_no_device : m_ui->page_connect_devices);

    if (m_messenger) {
        m_messenger->dealDisconnect();
        // Deferred because this can run inside a signal of the Messenger itself: a
        // CMD_DISCONNECTED passes through dealCMD and onDisconnected to here, and deleting the
        // sender at once would return into a destroyed object.
        m_messenger->deleteLater();
        m_messenger = nullptr;
    }
    if (m_oldConnectManager) {
        m_oldConnectManager->stop();
        delete m_oldConnectManager;
        m_oldConnectManager = nullptr;
    }
    resetServerInfo();
    if (m_heartbeat) {
        // No queued command of the ended session may arrive after this.
        disconnect(m_heartbeat, &desktop_heartbeat::signalCmdFromAirplay, this, &CorvaneMainWindow::slotNotifyStatus);
        m_heartbeat->stop();
        delete m_heartbeat;
        m_heartbeat = nullptr;
    }
    // The shared file was for this receiver and this session only.
    m_shareSender.withdraw();
}

// Returns the receiver's data to "nothing reported yet". The -1 in m_radioMode matters: dealCMD
// recognises the first radio report by it and stores that one without a status.
void CorvaneMainWindow::resetServerInfo()
{
    m_serverIp.clear();
    m_serverMac.clear();
    m_serverName.clear();
    m_isHistoryDevice = false;
    m_castMode = m_mirrorMode = m_multiScreen = m_radioMode = m_castState = -1;
    m_captureWindow = kDesktopWindow;
    m_isQuesselPro = false;
    m_isPreviewV2Version = false;
    m_rotation = 0;
    // Mirroring counts as supported until a CMD_SUPPORT_MIRROR with zero or less says otherwise.
    m_supportMirror = true;
}

void CorvaneMainWindow::resetConnectInput()
{
    m_ui->lineEdit_input->clear();
    setInputStyle(1);
    setConnectButtonStyle(1);
    resetDeviceListLoading();
}

// The goodbye to an older receiver runs on a short-lived thread of its own, with the
// address copied first: the session is reset at once, while the goodbye is still on its way.
void CorvaneMainWindow::startSayByebyeThread()
{
    auto *thread = new QThread(this);
    m_sayByebyeThread = thread;
    // The window lives in the GUI thread, so an automatic connection would queue doSayByebye there
    // and its blocking waits would freeze the window. The direct connection runs it on the new
    // thread.
    connect(thread, &QThread::started, this, &CorvaneMainWindow::doSayByebye, Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

// Runs on the goodbye thread, so it must not touch widgets or the session's objects.
void CorvaneMainWindow::doSayByebye()
{
    const QString address = m_sayByebyeIp;
    // The lines end in CRLF and an empty line closes the message: for a client named Desk it is
    // sayByebye, Desk, 2 and the empty line.
    const QByteArray goodbye
        = QStringLiteral("sayByebye\r\n%1\r\n%2\r\n\r\n").arg(readClientName()).arg(2).toUtf8();
    // Created here and not in the window, because a socket must be used in the thread it belongs
    // to.
    auto *socket = new QTcpSocket;
    socket->connectToHost(address, kCommandChannelPort, QIODevice::ReadWrite);
    // The blocking calls need no event loop. If the receiver does not answer in time the goodbye
    // is dropped without a retry or a message.
    if (socket->waitForConnected(kGoodbyeConnectMs)) {
        socket->write(goodbye);
        socket->flush();
        socket->waitForBytesWritten(kGoodbyeConnectMs);
    }
    socket->close();
    delete socket;
    // The job is done: end the thread, which then deletes itself.
    QThread::currentThread()->quit();
}

void CorvaneMainWindow::waitForGoodbye()
{
    // wait() returns at once for a thread that has finished, so the delay is felt only while a
    // goodbye is really on its way.
    if (m_sayByebyeThread && !m_sayByebyeThread->wait(kGoodbyeJoinMs)) {
        QLOG_DEBUG() << "CorvaneMainWindow goodbye still running at exit, left to end with the process";
        // Detach it from the window so that the window's destruction does not destroy a
        // running thread; the process ends right after.
        m_sayByebyeThread->setParent(nullptr);
    }
}

void CorvaneMainWindow::exitApp()
{
    QLOG_DEBUG() << "CorvaneMainWindow::exitApp";
    if (m_messenger)
        m_messenger->sendDisconnect();
    stopMirror();
    // Ends the event loop directly and does not go through closeEvent, so what must happen before
    // leaving has to be done above.
    qApp->exit(0);
}

void CorvaneMainWindow::exitMainWindow()
{
    exitApp();
}

void CorvaneMainWindow::on_btn_win_close_clicked()
{
    exitApp();
}

void CorvaneMainWindow::closeEvent(QCloseEvent *event)
{
    // Lifts a lock left by a connection attempt that was still running when the window was closed.
    setUiEnabled(true);
    if (m_messenger)
        m_messenger->sendDisconnect();
    stopMirror();
    stopRadioview();
    if (isPreviewStarted())
        m_activePreview->stopPreview();
    event->accept();
}

bool CorvaneMainWindow::isDeviceListEmpty() const
{
    return m_ui->listWidget->isEmpty();
}

void CorvaneMainWindow::resetDeviceListLoading()
{
    m_ui->listWidget->resetLoadingUi();
}

// The receiver reports which preview it speaks: video (second generation) or pictures.
desktop_preview_control *CorvaneMainWindow::choosePreview(bool previewV2) const
{
    if (previewV2)
        return m_previewV2;
    return m_preview;
}

bool CorvaneMainWindow::isPreviewStarted() const
{
    // A true result also guarantees that m_activePreview is not null; callers rely on this and use
    // the pointer without testing it.
    return m_activePreview && m_activePreview->isPreviewStarted();
}
