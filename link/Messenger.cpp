/*
 * Runs the session with a receiver over a SocketOwner transport. A reported connection sends the
 * client's introduction; the first replyClientInfo then signals code 0 and starts the heartbeat,
 * while a timer running since construction signals code 13 if that reply stays out. Outgoing
 * messages leave through the send signal, and incoming text passes through dealStateMessage and
 * dealObject to become signalCmd codes. The reader and the owner's thread share state through
 * atomic counters and flags, and the reader leaves the timers to the owner's thread by way of a
 * signal.
 */
#include "Messenger.h"

#include "MessengerCodec.h"
#include "QsLog.h"
#include "Settings.h"
#include "SocketOwner.h"

#include <QThread>

namespace {
constexpr qint32 kMissedLimit = 10;
constexpr qint32 kLimitStep = 5;
} // namespace

Messenger::Messenger(const QString &receiverIp)
    : Messenger(receiverIp, Timings())
{
}

Messenger::Messenger(const QString &receiverIp, const Timings &timings)
    : m_timings(timings)
    , m_worker(new SocketOwner(receiverIp, timings.transportConnectWaitMs))
{
    // Direct, so the write runs in whichever thread emits send: the owner's for a timed heartbeat,
    // the reader's for an answer given while a message is handled.
    connect(this, &Messenger::send, m_worker, &SocketOwner::write, Qt::DirectConnection);
    connect(m_worker, &SocketOwner::receCmd, this, &Messenger::dealStateMessage, Qt::DirectConnection);
    // Queued, because slotSocketConnect sets single-shot timers, which need the event loop of the
    // owner's thread.
    connect(m_worker, &SocketOwner::socketConnectSignal, this, &Messenger::slotSocketConnect, Qt::QueuedConnection);
    m_worker->start();

    // When the reader emits this, the default connection type queues the call to the owner's
    // thread, the only one that may start or stop the timers.
    connect(this, &Messenger::signalStartHeartbeat, this, &Messenger::startHeartbeatTimer);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &Messenger::sendHeartbeat, Qt::QueuedConnection);
    connect(&m_connectTimer, &QTimer::timeout, this, &Messenger::connectTimeout, Qt::QueuedConnection);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5% early
    // Counts from construction, so the limit covers both the transport's connecting and the wait
    // for the first reply.
    m_connectTimer.start(m_timings.connectTimeoutMs);
    QLOG_DEBUG() << "Messenger::Messenger" << QThread::currentThreadId();
}

Messenger::~Messenger()
{
    QLOG_DEBUG() << "Messenger::~Messenger";
    // The reader calls directly into this object, so the transport is stopped before the members
    // go.
    m_worker->stop();
    delete m_worker;
}

void Messenger::slotSocketConnect()
{
    // Cleared for this connection, so that an answer to an earlier introduction does not hold back
    // the resends.
    m_clientInfoAnswered = false;
    QLOG_DEBUG() << "Messenger::slotSocketConnect";
    emit send(MessengerCodec::clientInfo(readClientName()));
    // With the default timings and a connection after 1 s, the introduction leaves at 1 s and,
    // while unanswered, again at 4 s and 7 s, before the connect limit of 9 s.
    QTimer::singleShot(m_timings.firstResendMs, this, [this] { sendClientInfoUnlessAnswered(" time 2"); });
    QTimer::singleShot(m_timings.secondResendMs, this, [this] { sendClientInfoUnlessAnswered(" time 3"); });
}

void Messenger::sendClientInfoUnlessAnswered(const char *resend)
{
    QLOG_DEBUG() << "Messenger::slotSocketConnect" << resend;
    if (!m_clientInfoAnswered)
        emit send(MessengerCodec::clientInfo(readClientName()));
}

void Messenger::connectTimeout()
{
    // The stop requested by the reader may arrive after the timer fired.
    if (m_firstReplyHandled)
        return;
    QLOG_DEBUG() << "Messenger::connectTimeout";
    slotConnectFailed();
}

void Messenger::slotConnectFailed()
{
    QLOG_DEBUG() << "Messenger::slotConnectFailed";
    emit signalCmd(short(13));
    m_heartbeatTimer.stop();
}

void Messenger::startHeartbeatTimer()
{
    // Before the first reply the connect timer has to keep running, even if this slot is called
    // early.
    if (m_connectTimer.isActive() && m_firstReplyHandled)
        m_connectTimer.stop();
    // Starting an active timer again would restart its interval and delay the next heartbeat.
    if (!m_heartbeatTimer.isActive())
        m_heartbeatTimer.start(m_timings.heartbeatMs);
}

void Messenger::sendHeartbeat()
{
    // While paused, nothing is sent and no miss is counted, so a pause cannot use up the limit;
    // the timer itself runs on.
    if (m_paused)
        return;
    emit send(MessengerCodec::heartbeat(m_heartbeatNumber++));
    // Read before this heartbeat is counted. With the limit at 10 and no replies, the 12th
    // heartbeat reads 11 and is the first to signal code 10; later ones repeat it until a reply
    // resets the count.
    const qint16 missed = m_missedHeartbeats;
    QLOG_DEBUG() << "Messenger heartbeat:" << missed;
    if (missed > m_missedLimit)
        emit signalCmd(short(10));
    ++m_missedHeartbeats;
}

void Messenger::sendRequestCast() { emit send(MessengerCodec::requestCast(7)); }
void Messenger::sendRequestPlayFile() { emit send(MessengerCodec::requestCast(0)); }
void Messenger::sendRequestTVMirrorMsg() { emit send(MessengerCodec::requestCast(9)); }
void Messenger::sendRequestFullScreenMsg() { emit send(MessengerCodec::requestCast(8)); }
void Messenger::senCancelRequestMsg() { emit send(MessengerCodec::cancelRequest()); }
void Messenger::sendStopCast() { emit send(MessengerCodec::stopCast()); }
void Messenger::sendCancelFullScreenMsg() { emit send(MessengerCodec::exitFullscreen()); }
void Messenger::sendDisconnect() { emit send(MessengerCodec::goodbye()); }
void Messenger::sendReplyInfor() { emit send(MessengerCodec::replyInfo()); }
void Messenger::sendInviteCastTimeoutMsg() { emit send(MessengerCodec::inviteAnswer(2)); }
void Messenger::sendInviteCastAllowMsg() { emit send(MessengerCodec::inviteAnswer(1)); }
void Messenger::sendInviteCastDenyMsg() { emit send(MessengerCodec::inviteAnswer(0)); }
void Messenger::senClientInfor() { emit send(MessengerCodec::clientInfo(readClientName())); }

void Messenger::dealDisconnect()
{
    m_heartbeatTimer.stop();
    m_worker->stop();
}

void Messenger::addTimeOutCount()
{
    QLOG_DEBUG() << "Messenger::addTimeOutCount";
    // Grants five more misses, for example 15 instead of 10. The extra lasts until the next
    // replyHeartbeat, which puts the limit back to kMissedLimit.
    m_missedLimit += kLimitStep;
}

void Messenger::pause() { m_paused = true; }
void Messenger::resume() { m_paused = false; }

void Messenger::dealStateMessage(QString text)
{
    QLOG_DEBUG() << "Messenger::dealStateMessage" << " currentThreadId" << QThread::currentThreadId();
    // Text ending in a line feed leaves an empty last piece, which decodes as Empty and is passed
    // over.
    const QStringList pieces = text.split(QLatin1Char('\n'));
    for (const QString &piece : pieces) {
        QLOG_DEBUG() << "dealStateMessage item: " << piece;
        QVariantMap fields;
        switch (MessengerCodec::decodeLine(piece.toUtf8(), &fields)) {
        case MessengerCodec::LineResult::Empty:
        case MessengerCodec::LineResult::NotObject:
            break;
        case MessengerCodec::LineResult::NotJson:
            QLOG_DEBUG() << " dealStateMessage QJsonParseError";
            break;
        case MessengerCodec::LineResult::Object:
            dealObject(fields);
            break;
        }
    }
}

// Modes start at -1, so a first report of 1 counts as a change, a second 1 does not, and a
// following 2 does.
bool Messenger::updateMode(qint16 *stored, int received)
{
    if (received == *stored)
        return false;
    *stored = qint16(received);
    return true;
}

void Messenger::dealObject(const QVariantMap &fields)
{
    // The checks below are independent, so one message can raise several codes, in the order
    // written here. An absent field would read as 0, which is a valid value for some, hence the
    // has test before number.
    auto has = [&fields](const char *name) { return fields.contains(QLatin1String(name)); };
    auto number = [&fields](const char *name) { return fields.value(QLatin1String(name)).toInt(); };

    if (has("replyHeartbeat")) {
        m_missedHeartbeats = 0;
        m_missedLimit = kMissedLimit;
    }
    const struct {
        const char *name;
        qint16 *stored;
        short code;
    } modes[] = { { "castMode", &m_castMode, 2 }, { "mirrorMode", &m_mirrorMode, 3 },
        { "multiScreen", &m_multiScreen, 4 }, { "radioMode", &m_radioMode, 15 }, { "castState", &m_castState, 5 } };
    for (const auto &mode : modes) {
        if (has(mode.name) && updateMode(mode.stored, number(mode.name)))
            emit signalCmd(mode.code, short(*mode.stored));
    }
    if (has("disconnectClient"))
        emit signalCmd(short(1));
    if (has("supportMirror") && (number("supportMirror") == 0 || number("supportMirror") == 1))
        emit signalCmd(short(12), short(number("supportMirror")));
    // A value outside 0 to 360 is dropped without a signal.
    if (has("rotation") && number("rotation") >= 0 && number("rotation") <= 360)
        emit signalCmd(short(11), short(number("rotation")));
    if (has("replyCastRequest"))
        emit signalCmd(short(6), short(number("replyCastRequest")));
    if (has("inviteCast"))
        emit signalCmd(short(7), fields.value(QStringLiteral("inviteCast")).toString());
    if (has("cancelCastInvite"))
        emit signalCmd(short(8));
    if (has("reportInfo"))
        sendReplyInfor();
    if (has("deviceName")) {
        const QString name = fields.value(QStringLiteral("deviceName")).toString();
        if (name != m_receiverName) {
            m_receiverName = name;
            emit signalCmd(short(9), name);
        }
    }
    // Comes after the modes: a first reply that also reports a new castMode signals code 2 before
    // code 0.
    if (has("replyClientInfo"))
        dealReplyClientInfo();
    if (has("replyExitFullscreen"))
        emit signalCmd(short(14));
}

void Messenger::dealReplyClientInfo()
{
    // Runs once per Messenger: a later connection gets its introduction answered without a second
    // code 0 or heartbeat start.
    if (!m_firstReplyHandled) {
        // Timers belong to the owner's thread: the stop travels with signalStartHeartbeat,
        // and connectTimeout ignores a timer that fired meanwhile.
        m_firstReplyHandled = true;
        emit signalCmd(short(0));
        // Sends the first heartbeat at once from the reader's thread; the timer's first one
        // follows an interval later.
        sendHeartbeat();
        emit signalStartHeartbeat();
    }
    m_clientInfoAnswered = true;
}
