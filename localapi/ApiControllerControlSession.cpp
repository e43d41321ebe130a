// The control session of ApiController: a message session of its own with one receiver, whose
// command codes become control-state codes, and the replies those codes send.
#include "ApiController.h"

#include "Messenger.h"
#include "QsLog.h"

#include <QTimer>

namespace {

// The gap between the reply to a successful start and the first state reply.
constexpr int kStateReplyDelayMs = 200;
const QString kStartReply = QStringLiteral("replyStartControlServer");
const QString kRequestCastReply = QStringLiteral("replyControlServerRequestCast");
const QString kCancelFullScreenReply = QStringLiteral("replyControlServerCancelFullScreen");

} // namespace

void ApiController::startControlSession(const QString &address)
{
    // A second start replaces the session without a disconnect message. The pointer is cleared
    // before the new object is built, so it does not dangle meanwhile.
    delete m_controlSession;
    m_controlSession = nullptr;
    // Has to come before the address is stored, because it clears the receiver's ip too.
    resetServerInfo();
    m_controlReceiver.ip = address;
    m_controlSession = new Messenger(address);
    // Messenger has three signals of one name and this class three slots of one name; qOverload
    // picks the pair by argument types, and each pair needs its own connection.
    connect(m_controlSession, qOverload<short, QString>(&Messenger::signalCmd), this,
        qOverload<short, QString>(&ApiController::dealCMD));
    connect(m_controlSession, qOverload<short, short>(&Messenger::signalCmd), this,
        qOverload<short, short>(&ApiController::dealCMD));
    connect(m_controlSession, qOverload<short>(&Messenger::signalCmd), this, qOverload<short>(&ApiController::dealCMD));
}

void ApiController::stopControlSession()
{
    if (m_controlSession) {
        m_controlSession->sendDisconnect();
        m_controlSession->dealDisconnect();
        // The object lives on until control is back in the event loop, but the member is cleared
        // at once, so that commands from here on see no session.
        m_controlSession->deleteLater();
        m_controlSession = nullptr;
    }
    resetServerInfo();
}

void ApiController::resetServerInfo()
{
    m_controlReceiver.name.clear();
    m_controlReceiver.ip.clear();
    m_controlReceiver.sn.clear();
    // -1 means that the receiver has not reported a value yet. dealCMD stores the first report
    // silently and announces only later ones.
    m_multiScreen = -1;
    m_castState = -1;
    m_rotation = 0;
}

// Sends a full snapshot with the reason in state: 0 after a start, 1 for a changed name, 2 for
// maxCastScreen, 3 for fullScreenMode. Values not reported yet go out as -1 or as an empty name.
void ApiController::sendControlServerState(int state)
{
    QJsonObject &reply = m_replies[QStringLiteral("replyControlServerState")];
    reply.insert(QStringLiteral("state"), state);
    reply.insert(QStringLiteral("serverName"), m_controlReceiver.name);
    reply.insert(QStringLiteral("maxCastScreen"), m_multiScreen);
    reply.insert(QStringLiteral("fullScreenMode"), m_castState);
    sendReply(reply);
}

void ApiController::dealCMD(short code)
{
    QLOG_DEBUG() << "dealCMD:" << code;
    // The status codes are not the receiver's codes: 0 becomes status 3 and so start reply 1,
    // while 13 becomes status 2 and start reply 0. Codes not listed are ignored.
    switch (code) {
    case 0:
        emit signalNotifyStatus(3);
        break;
    case 1:
        emit signalNotifyStatus(5);
        break;
    case 10:
        emit signalNotifyStatus(4);
        break;
    case 13:
        emit signalNotifyStatus(2);
        break;
    case 14:
        emit signalNotifyStatus(9);
        break;
    default:
        break;
    }
}

void ApiController::dealCMD(short code, short value)
{
    QLOG_DEBUG() << "dealCMD code:" << code << " value::" << value;
    switch (code) {
    case 4: {
        const qint16 before = m_multiScreen;
        m_multiScreen = value;
        // Only the first report after a reset is silent. With -1 stored, a 4 is just kept; a
        // second 4 is announced, because the old value is compared with -1 and not with the new
        // one.
        if (before != -1)
            emit signalNotifyStatus(14);
        break;
    }
    case 5: {
        const qint16 before = m_castState;
        m_castState = value;
        if (before != -1)
            emit signalNotifyStatus(15);
        break;
    }
    case 6:
        // The answer to a cast request. Through states 10, 11 and 12 the values 1, 0 and 2 reach
        // the client as the same result numbers; other values send nothing.
        if (value == 1)
            emit signalNotifyStatus(10);
        else if (value == 0)
            emit signalNotifyStatus(11);
        else if (value == 2)
            emit signalNotifyStatus(12);
        break;
    case 11:
        dealRotation(value);
        break;
    default:
        break;
    }
}

void ApiController::dealCMD(short code, QString text)
{
    QLOG_DEBUG() << "dealCMD code:" << code << " value::" << text;
    if (code != 9 || text == m_controlReceiver.name)
        return;
    // Read before the name is overwritten: the first name after a reset is stored silently, and
    // only a change from one name to another is announced.
    const bool known = !m_controlReceiver.name.isEmpty();
    m_controlReceiver.name = text;
    if (known)
        emit signalNotifyStatus(13);
}

void ApiController::updateControlState(int state)
{
    QLOG_DEBUG() << "ApiController::updateControlState" << "state:" << state;
    switch (state) {
    case 0:
        startControlSession(m_controlServerAddress);
        break;
    case 1:
        stopControlSession();
        sendResult(QStringLiteral("replyStopControlServer"), 1);
        break;
    case 2:
        sendResult(kStartReply, 0);
        break;
    case 3:
        sendResult(kStartReply, 1);
        // Values the receiver reports within the delay are stored without a reply of their own and
        // go out with this one. With this as context, the timer does not fire into a destroyed
        // controller.
        QTimer::singleShot(kStateReplyDelayMs, this, [this] { sendControlServerState(0); });
        break;
    case 4:
        sendResult(kStartReply, 2);
        break;
    case 5:
        sendResult(kStartReply, 3);
        break;
    case 6:
        sendResult(kStartReply, 4);
        break;
    case 7:
        QLOG_DEBUG() << "STATU_CONTROL_REQUEST_CAST type " << m_requestCastType;
        // Only the missing session is answered here. Otherwise the request goes out and the reply
        // follows when the receiver sends code 6.
        if (!m_controlSession)
            sendResult(kRequestCastReply, -1);
        else if (m_requestCastType == 8)
            m_controlSession->sendRequestFullScreenMsg();
        else if (m_requestCastType == 7)
            m_controlSession->sendRequestCast();
        break;
    case 8:
        // As with the cast request, the reply to a sent message comes later: code 14 leads to
        // state 9 and result 1.
        if (m_controlSession)
            m_controlSession->sendCancelFullScreenMsg();
        else
            sendResult(kCancelFullScreenReply, -1);
        break;
    case 9:
        sendResult(kCancelFullScreenReply, 1);
        break;
    case 10:
        sendResult(kRequestCastReply, 1);
        break;
    case 11:
        sendResult(kRequestCastReply, 0);
        break;
    case 12:
        sendResult(kRequestCastReply, 2);
        break;
    case 13:
        sendControlServerState(1);
        break;
    case 14:
        sendControlServerState(2);
        break;
    case 15:
        sendControlServerState(3);
        break;
    default:
        QLOG_DEBUG() << "ApiController::updateControlState" << "no such state:" << state;
        break;
    }
}
