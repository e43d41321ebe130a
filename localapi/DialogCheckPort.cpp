/*
 * Frees the two receiver ports by ending other programs and lets the dialog close by itself once
 * that has worked. The OK button ends the known programs, sends the stop command from a separate
 * thread, and switches to the waiting page. From then on m_checkTimer drives checkPort(), which
 * accepts the dialog when checkPortAvailable() holds for both ports. Each way out passes through
 * done(), which stops the timer.
 */
#include "DialogCheckPort.h"

#include "DialogShadow.h"
#include "PortHolders.h"
#include "QsLog.h"
#include "ui_DialogCheckPort.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kControlPort = 51040;
constexpr int kDataPort = 51030;
constexpr int kCheckIntervalMs = 2000;
constexpr int kTerminateWaitMs = 2000;
constexpr int kStopConnectMs = 2000;
constexpr quint16 kLocalApiPort = 8121;
const QByteArray kStopMessage = QByteArrayLiteral("{\"stopRunning\":\"N\"}");

// The local control API's stop command to this PC, without waiting for an answer.
void sendStopRunning()
{
    QLOG_DEBUG() << "DialogCheckPort::doSendeStopRunMsg";
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, kLocalApiPort, QIODevice::ReadWrite);
    // Blocks the calling thread for up to 2000 ms, which is why the OK button runs this on a
    // worker thread. When no connection comes about, the command is dropped silently.
    if (socket.waitForConnected(kStopConnectMs)) {
        socket.write(kStopMessage);
        // No event loop runs for this socket, so the bytes are pushed out here before it is closed
        // and destroyed.
        socket.flush();
    }
    socket.close();
}

// The receiver programs known to hold those ports, in the order they are ended.
const char *const kPortHolderPrograms[] = { "PlovexPro.exe", "Tremy Pro.exe", "Oxbel.exe", "PlovexServer.exe" };

} // namespace

DialogCheckPort::DialogCheckPort(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogCheckPort)
    , m_checkTimer(new QTimer(this))
    , m_ownPid(QCoreApplication::applicationPid())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Has to follow setupUi(), because it changes the fonts of widgets created there.
    applyScale();
    m_ui->stackedWidget->setCurrentWidget(m_ui->page_close_sever);
    connect(m_checkTimer, &QTimer::timeout, this, &DialogCheckPort::checkPort);
}

DialogCheckPort::~DialogCheckPort()
{
    delete m_ui;
}

void DialogCheckPort::applyScale()
{
    // A long side of 1920 gives 349, which the minimum raises to 350: the dialog is 370 by 220 and
    // the font 16 pixels. A long side of 3840 gives 698: 718 by 418, with a font of 31 pixels, as
    // fractions are cut off.
    const int base = qMax(350, int(primaryScreenLongSide() * 0.182));
    resize(base + 20, base * 200 / 350 + 20);
    const double s = base / 350.0;
    for (QWidget *widget : { static_cast<QWidget *>(m_ui->label_msg), static_cast<QWidget *>(m_ui->btn_ok),
             static_cast<QWidget *>(m_ui->btn_cancel), static_cast<QWidget *>(m_ui->label_request_msg),
             static_cast<QWidget *>(m_ui->btn_cancel_request) }) {
        QFont font = widget->font();
        font.setPixelSize(int(s * 16));
        font.setWeight(QFont::Normal);
        widget->setFont(font);
    }
}

void DialogCheckPort::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}

int DialogCheckPort::showCheckPort()
{
    // An earlier run may have left the waiting page in front, so a dialog shown again is put back
    // to the question.
    m_ui->stackedWidget->setCurrentWidget(m_ui->page_close_sever);
    return exec();
}

bool DialogCheckPort::isChecking() const
{
    return m_checkTimer->isActive();
}

bool DialogCheckPort::isPortAvailable(int port)
{
    const QList<corvane::platform::PortHolder> holders = corvane::platform::tcpPortListeners(quint16(port));
    // Every listener counts: the port is free only when none belongs to another program.
    for (const corvane::platform::PortHolder &holder : holders) {
        // A port held by this program does not count as taken, but the search goes on: with this
        // program and another one both listening, the second holder still makes the result false.
        // An empty list means free.
        if (holder.pid == m_ownPid) {
            QLOG_DEBUG() << "port" << port << "is used by itself!";
            continue;
        }
        QLOG_DEBUG() << "itself pid" << m_ownPid << " cmd " << holder.pid;
        QLOG_DEBUG() << "port" << port << "is used by" << holder.executableName;
        return false;
    }
    QLOG_DEBUG() << "port" << port << "is ready to listen";
    return true;
}

bool DialogCheckPort::checkPortAvailable()
{
    // Both ports are checked before the results are combined, so the log names the holder of each
    // even when the first is taken.
    const bool control = isPortAvailable(kControlPort);
    const bool data = isPortAvailable(kDataPort);
    return control && data;
}

void DialogCheckPort::checkPort()
{
    // While a port is still taken the timer simply keeps running, and the next try comes after
    // another interval.
    if (!checkPortAvailable())
        return;
    m_checkTimer->stop();
    accept();
}

void DialogCheckPort::killProcess(const QString &executableName)
{
    for (const qint64 pid : corvane::platform::processesNamed(executableName)) {
        // This program may itself carry one of the listed names and must not end itself.
        if (pid == m_ownPid)
            continue;
        corvane::platform::terminateProcess(pid, kTerminateWaitMs);
        return;
    }
}

void DialogCheckPort::on_btn_ok_clicked()
{
    for (const char *program : kPortHolderPrograms)
        killProcess(QString::fromUtf8(program));
    // The thread may outlive the dialog, so it runs nothing of the dialog's own.
    m_workerThread = new QThread;
    // The lambda captures this local pointer rather than the dialog, whose members may be gone
    // when the thread runs.
    QThread *worker = m_workerThread;
    // The QThread object belongs to the dialog's thread; without the direct connection the
    // blocking send would be queued there and freeze the window.
    connect(
        worker, &QThread::started, worker,
        [worker] {
            sendStopRunning();
            worker->quit();
        },
        Qt::DirectConnection);
    // The thread object has no parent and removes itself once it has finished, whether or not the
    // dialog still exists.
    connect(m_workerThread, &QThread::finished, m_workerThread, &QObject::deleteLater);
    m_workerThread->start();
    m_ui->stackedWidget->setCurrentWidget(m_ui->page_check_port);
    // A first check at once spares the user the 2000 ms wait when the ports are already free.
    if (checkPortAvailable())
        accept();
    else
        m_checkTimer->start(kCheckIntervalMs);
}

void DialogCheckPort::doSendeStopRunMsg()
{
    // Runs in the caller's thread, so it can block there for up to 2000 ms, unlike the send
    // started by the OK button.
    sendStopRunning();
}

void DialogCheckPort::done(int result)
{
    // A hidden dialog must not be accepted later by a check still running.
    m_checkTimer->stop();
    // accept() and reject() both end up here, so stopping the timer in this one place covers the
    // buttons as well as a successful check.
    QDialog::done(result);
}

void DialogCheckPort::on_btn_cancel_clicked()
{
    reject();
}

void DialogCheckPort::on_btn_cancel_request_clicked()
{
    reject();
}
