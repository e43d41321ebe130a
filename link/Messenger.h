#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <atomic>

class SocketOwner;

// The JSON message connection with a newer receiver: introduces the client, keeps a
// heartbeat, sends the presenter's requests and answers, and turns every message of the
// receiver into a command code (signalCmd). Lives in its owner's thread; its reader runs
// on the transport's thread.
class Messenger : public QObject {
    Q_OBJECT
public:
    struct Timings {
        int connectTimeoutMs = 9000;
        int heartbeatMs = 1000;
        int firstResendMs = 3000;
        int secondResendMs = 6000;
        int transportConnectWaitMs = 3000;
    };

    explicit Messenger(const QString &receiverIp);
    Messenger(const QString &receiverIp, const Timings &timings);
    ~Messenger() override;

signals:
    void signalCmd(short code, QString text);
    void signalCmd(short code, short value);
    void signalCmd(short code);
    void send(QByteArray message);
    void signalConnect(QString ip);
    void disconnectServer();
    void connectFailed();
    void signalStartHeartbeat();

public slots:
    void dealStateMessage(QString text);
    void connectTimeout();
    void sendHeartbeat();
    void sendRequestCast();
    void sendRequestPlayFile();
    void sendDisconnect();
    void slotConnectFailed();
    void sendStopCast();
    void startHeartbeatTimer();
    void senCancelRequestMsg();
    void sendInviteCastTimeoutMsg();
    void sendInviteCastAllowMsg();
    void sendInviteCastDenyMsg();
    void sendRequestTVMirrorMsg();
    void sendRequestFullScreenMsg();
    void sendCancelFullScreenMsg();
    void dealDisconnect();
    void senClientInfor();
    void sendReplyInfor();
    void addTimeOutCount();
    void pause();
    void resume();
    void slotSocketConnect();

private:
    void dealObject(const QVariantMap &fields);
    // Stores a reported mode and tells whether it changed.
    static bool updateMode(qint16 *stored, int received);
    void dealReplyClientInfo();
    void sendClientInfoUnlessAnswered(const char *resend);

    const Timings m_timings;
    SocketOwner *m_worker;
    QTimer m_heartbeatTimer;
    QTimer m_connectTimer;

    std::atomic<qint32> m_heartbeatNumber { 0 };
    std::atomic<qint16> m_missedHeartbeats { 0 };
    std::atomic<qint32> m_missedLimit { 10 };
    std::atomic<bool> m_firstReplyHandled { false };
    std::atomic<bool> m_clientInfoAnswered { false };
    std::atomic<bool> m_paused { false };

    // Touched only by the reader.
    qint16 m_castMode = -1;
    qint16 m_mirrorMode = -1;
    qint16 m_multiScreen = -1;
    qint16 m_castState = -1;
    qint16 m_radioMode = -1;
    QString m_receiverName;
};
