#include "pointercontrl.h"

#include "InputInjector.h"
#include "QsLog.h"
#include "RemoteInputHandler.h"
#include "RemoteInputMessage.h"
#include "Settings.h"
#include "TouchAble.h"
#include "VirtualMonitor.h"
#include "desktop_mouse.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUdpSocket>

#include <cstdio>

namespace {

const char *const kRemoteInputService = "TorvikRemoteService";
constexpr quint32 kF7Keysym = 0xFFC4;
constexpr quint32 kBackSpaceKeysym = 0xFF08;

} // namespace

pointercontrl::pointercontrl(const QString &host, const ServiceRunningQuery &serviceQuery)
    : QThread(nullptr)
    , m_socket(new QTcpSocket)
    , m_host(host)
    , m_virtualMonitorRect([] {
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        findVirtualMonitorRect(&width, &height, &x, &y);
        return QRect(x, y, width, height);
    })
{
    m_serviceRunning = serviceQuery && serviceQuery(QString::fromLatin1(kRemoteInputService));
    QLOG_DEBUG() << "RemoteControlService is running..." << (m_serviceRunning ? "true" : "false");
    // The object lives in the thread it represents, so the socket's signals reach it there.
    moveToThread(this);
    m_socket->moveToThread(this);
    start(QThread::InheritPriority);
}

pointercontrl::~pointercontrl()
{
    quit();
    wait();
    delete m_socket;
    qDebug("pointercontrl::~pointercontrl");
}

void pointercontrl::setCursorSender(desktop_mouse *cursorSender)
{
    QMutexLocker lock(&m_mutex);
    m_cursorSender = cursorSender;
}

void pointercontrl::setVirtualMonitorRect(std::function<QRect()> virtualMonitorRect)
{
    QMutexLocker lock(&m_mutex);
    m_virtualMonitorRect = std::move(virtualMonitorRect);
}

QRect pointercontrl::virtualMonitor()
{
    if (isExtendScreenEnabled() == 0)
        return QRect();
    QMutexLocker lock(&m_mutex);
    return m_virtualMonitorRect ? m_virtualMonitorRect() : QRect();
}

void pointercontrl::run()
{
    QLOG_DEBUG() << "pointcontrl run ....";
    std::unique_ptr<corvane::platform::InputInjector> injector = corvane::platform::InputInjector::open();
    if (!injector) {
        QLOG_WARN() << "No display to inject reverse input into; local injection is off";
    }
    m_handler = std::make_unique<RemoteInputHandler>(injector.get(), [this](bool paused) {
        QMutexLocker lock(&m_mutex);
        if (m_cursorSender)
            m_cursorSender->pauseSendMouse(paused);
    });
    m_relaySocket = new QUdpSocket;
    m_relaySocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_relaySocket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_socket->connectToHost(QHostAddress(m_host), kPort, QIODevice::ReadWrite);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    connect(m_socket, SIGNAL(readyRead()), this, SLOT(dataReceived2()));

    exec();

    m_socket->close();
    delete m_socket;
    m_socket = nullptr;
    delete m_relaySocket;
    m_relaySocket = nullptr;
    m_handler.reset();
}

void pointercontrl::dataReceived2()
{
    // Only whole messages are taken; a partial one waits for its remaining bytes.
    m_pending.append(m_socket->readAll());
    for (const RemoteInputMessage &message : takeRemoteInputMessages(m_pending)) {
        if (!gTouchAble.load()) {
            QLOG_DEBUG() << "touch event the gTouchAble is false";
            continue;
        }
        if (m_paused.load()) {
            QLOG_DEBUG() << "touch event have pause mirror";
            continue;
        }
        handleMessage(message);
    }
}

void pointercontrl::handleMessage(const RemoteInputMessage &message)
{
    ++m_messageCount;
    if (m_messageCount % 10 == 0) {
        QLOG_DEBUG() << "count " << m_messageCount << "touch event msg.pe.type  :" << message.type << " button mask "
                     << message.action;
    }
    if (message.type == RemoteInputMessage::Keysym && message.keyValue == kF7Keysym) {
        m_handler->handleKeysymMessage(message);
        return;
    }
    if (message.type == RemoteInputMessage::Keysym && message.keyValue == kBackSpaceKeysym)
        return;
    if (message.type == RemoteInputMessage::KeyCode) {
        m_handler->sendKeyCode(message);
        return;
    }
    if (isExtendScreenEnabled() == 0 && m_serviceRunning) {
        relay(message.raw);
        return;
    }
    switch (message.type) {
    case RemoteInputMessage::Touch:
        m_handler->handleTouchMessage(message, virtualMonitor());
        break;
    case RemoteInputMessage::Unicode:
        std::fputs("unicode\n", stdout);
        m_handler->handleUnicodeMessage(message);
        break;
    case RemoteInputMessage::Keysym:
        std::fputs("keyboard\n", stdout);
        m_handler->handleKeysymMessage(message);
        break;
    case RemoteInputMessage::Mouse:
    case RemoteInputMessage::MouseLE:
        m_handler->handleMouseMessage(message, virtualMonitor());
        break;
    default:
        break;
    }
}

void pointercontrl::relay(const QByteArray &bytes)
{
    const QHostAddress local(QHostAddress::LocalHost);
    m_relaySocket->writeDatagram(bytes, local, kServicePortA);
    m_relaySocket->flush();
    m_relaySocket->writeDatagram(bytes, local, kServicePortB);
    m_relaySocket->flush();
}
