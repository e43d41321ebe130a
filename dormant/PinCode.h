#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QTimer;

// Turns a PIN code into a receiver's address by asking a PIN authentication endpoint over
// HTTP, then checks that the receiver accepts a connection on its command channel.
// pincode_status: 0 a request is sent, -1 network error or time-out, -3 an answer that is
// not accepted, 1 the receiver is reachable, -2 it is not.
class PinCode : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnswerTimeoutMs = 6000;
    static constexpr int kProbeTimeoutMs = 4000;

    explicit PinCode(QObject *parent = nullptr);
    ~PinCode() override;
    PinCode(const PinCode &) = delete;
    PinCode &operator=(const PinCode &) = delete;

    void sendPinCode(const QString &code);
    // The address of the latest accepted answer, while a code was given.
    QString receiverIp() const;
    void resetAuthUrl();

    // "http://" + the setting "pin_auth_host" + "/auth.php".
    static QString defaultAuthUrl();

signals:
    void pincode_status(int status);

public slots:
    void doWork();
    void checkFinish(QNetworkReply *finishedReply);
    void AbortPost();

private:
    // Moves the object to a fresh thread that probes the receiver, after ending the
    // thread of the previous probe.
    void startProbe();

    QThread *workerThread = nullptr;
    QString pinCode;
    QString receiverAddress;
    QNetworkAccessManager *networkManager;
    bool requestInFlight = false;
    QPointer<QNetworkReply> reply;
    QTimer *abortTimer;
    QString authUrl;

    // The thread that built the object: the manager, the timer and the worker threads live there.
    QThread *homeThread;
    mutable QMutex addressMutex; // receiverAddress and pinCode, read by the probe's thread
};
