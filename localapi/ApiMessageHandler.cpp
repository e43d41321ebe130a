/*
 * Links one client socket with the shared controller. Incoming bytes become lines, lines become
 * command objects, and each command is queued to the controller; replies come back through the
 * sendMsg signal and are written to the socket. Call finish before deletion, or a last command
 * without a line feed is lost.
 */
#include "ApiMessageHandler.h"

#include "ApiCommands.h"
#include "ApiController.h"
#include "ApiLines.h"
#include "QsLog.h"

#include <QTcpSocket>

ApiMessageHandler::ApiMessageHandler(QTcpSocket *socket)
    : QObject(nullptr)
    , m_controller(ApiController::instance())
    , m_socket(socket)
{
    QLOG_INFO() << "ApiMessageHandler::ApiMessageHandler" << this;
    // Every handler listens to the same signal, so a reply reaches all connected clients and not
    // just the one that asked.
    connect(m_controller, &ApiController::sendMsg, this, &ApiMessageHandler::write);
}

ApiMessageHandler::~ApiMessageHandler()
{
    disconnect(m_controller, &ApiController::sendMsg, this, &ApiMessageHandler::write);
}

void ApiMessageHandler::handleMessage(const QByteArray &chunk)
{
    for (const QByteArray &line : m_lines.append(chunk))
        handleLine(line);
}

void ApiMessageHandler::finish()
{
    const QByteArray rest = m_lines.takeRest();
    if (!rest.isEmpty())
        handleLine(rest);
}

void ApiMessageHandler::handleLine(const QByteArray &line)
{
    QJsonObject object;
    if (!ApiLines::parseObject(line, &object))
        return;
    const QVariantMap command = object.toVariantMap();
    // One line may name several commands; each is queued separately with the full set of keys.
    for (const ApiCommands::Command name : ApiCommands::commandsIn(object)) {
        QLOG_INFO() << "Message: " << QString::fromUtf8(line);
        // Every command runs in the controller's thread, one after the other in arrival order.
        ApiController *controller = m_controller;
        // The lambda holds copies of the name and the keys and does not capture this handler,
        // which may be deleted before the call runs.
        QMetaObject::invokeMethod(
            controller, [controller, name, command] { controller->runCommand(name, command); }, Qt::QueuedConnection);
    }
}

void ApiMessageHandler::write(QByteArray line)
{
    // A reply can still arrive while the connection is ending; it is dropped.
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        QLOG_DEBUG() << "ApiMessageHandler::write" << "socket disconnect!";
        return;
    }
    QLOG_DEBUG() << "ApiMessageHandler::write" << " " << line;
    m_socket->write(line);
    m_socket->flush();
}
