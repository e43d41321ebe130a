#include "PinCode.h"

#include "AddressCodes.h"
#include "CommandChannel.h"
#include "JsonText.h"
#include "QsLog.h"
#include "Settings.h"

#include <QDebug>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// An authentication answer is a small JSON object; a longer one is cut off as a failure.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;
// How often a probe looks whether a newer answer has replaced it.
constexpr int kInterruptPollMs = 50;

void endThread(QThread *thread)
{
    thread->requestInterruption();
    thread->quit();
    thread->wait();
    delete thread;
}

} // namespace

PinCode::PinCode(QObject *parent)
    : QObject(parent)
    , networkManager(new QNetworkAccessManager)
    , abortTimer(new QTimer)
    , homeThread(QThread::currentThread())
{
    qRegisterMetaType<QNetworkReply *>();
    localIpv4Address();
    // The answer and the time-out are handled in this thread, where the manager, its
    // replies and the timer live, also after the object has moved to a probe thread: the
    // reply and the timer are then touched by their own thread only.
    connect(networkManager, &QNetworkAccessManager::finished, this, &PinCode::checkFinish, Qt::DirectConnection);
    connect(abortTimer, &QTimer::timeout, this, &PinCode::AbortPost, Qt::DirectConnection);
    authUrl = defaultAuthUrl();
}

PinCode::~PinCode()
{
    networkManager->disconnect(this);
    abortTimer->disconnect(this);
    if (workerThread)
        endThread(workerThread);
    delete networkManager;
    delete abortTimer;
}

QString PinCode::defaultAuthUrl()
{
    return QStringLiteral("http://") + readSetting(QStringLiteral("pin_auth_host"), QStringLiteral("pinauth.local"))
        + QStringLiteral("/auth.php");
}

void PinCode::resetAuthUrl()
{
    authUrl = defaultAuthUrl();
}

QString PinCode::receiverIp() const
{
    QMutexLocker lock(&addressMutex);
    return pinCode.isEmpty() ? QString() : receiverAddress;
}

void PinCode::sendPinCode(const QString &code)
{
    emit pincode_status(0);
    {
        QMutexLocker lock(&addressMutex);
        pinCode = code;
    }
    QNetworkRequest request(QUrl(authUrl, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Every byte outside the unreserved set is escaped, "+", "&" and "=" included, so the
    // code reaches the endpoint as typed.
    const QByteArray body = "tv_pin_code=" + QUrl::toPercentEncoding(code);
    if (requestInFlight && reply)
        reply->abort();
    reply = networkManager->post(request, body);
    QNetworkReply *posted = reply;
    posted->setReadBufferSize(kMaxAnswerBytes + 1);
    connect(posted, &QNetworkReply::downloadProgress, posted, [posted](qint64 received, qint64) {
        if (received > kMaxAnswerBytes) {
            QLOG_WARN() << "PinCode: the authentication answer passes" << kMaxAnswerBytes << "bytes; refused";
            posted->abort();
        }
    });
    requestInFlight = true;
    abortTimer->stop();
    abortTimer->start(kAnswerTimeoutMs);
}

void PinCode::AbortPost()
{
    if (requestInFlight && reply)
        reply->abort();
    abortTimer->stop();
}

void PinCode::checkFinish(QNetworkReply *finishedReply)
{
    finishedReply->deleteLater();
    const bool latest = finishedReply == reply;
    if (latest) {
        abortTimer->stop();
        requestInFlight = false;
    }
    if (finishedReply->error() != QNetworkReply::NoError) {
        emit pincode_status(-1);
        return;
    }
    if (!latest)
        return; // a newer request has replaced this one; only its answer is probed
    if (finishedReply->bytesAvailable() > kMaxAnswerBytes) {
        QLOG_WARN() << "PinCode: the authentication answer passes" << kMaxAnswerBytes << "bytes; refused";
        emit pincode_status(-1);
        return;
    }
    const QByteArray body = finishedReply->readAll();
    const int nul = body.indexOf('\0');
    qDebug() << QString::fromUtf8(nul < 0 ? body : body.left(nul));
    QJsonParseError error;
    const QJsonDocument document = corvane::readJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        QLOG_DEBUG() << "PinCode: the authentication answer is no JSON object";
        emit pincode_status(-3);
        return;
    }
    const QVariantMap answer = document.object().toVariantMap();
    const QString address = answer.value(QStringLiteral("ipAddress")).toString();
    if (answer.value(QStringLiteral("status")).toString() != QLatin1String("OK") || address.isEmpty()) {
        emit pincode_status(-3);
        return;
    }
    {
        QMutexLocker lock(&addressMutex);
        receiverAddress = address;
        receiverAddress.remove(QLatin1Char('"'));
        qDebug() << "ip is :::::" << receiverAddress;
    }
    startProbe();
}

void PinCode::startProbe()
{
    auto *next = new QThread;
    // Direct: the probe runs on the new thread even when the object cannot move (it has a parent).
    connect(next, &QThread::started, this, &PinCode::doWork, Qt::DirectConnection);
    if (workerThread)
        workerThread->requestInterruption();
    if (!parent()) {
        if (thread() == QThread::currentThread())
            moveToThread(next);
        else // only the thread the object lives in may move it on
            QMetaObject::invokeMethod(this, [this, next] { moveToThread(next); }, Qt::BlockingQueuedConnection);
    }
    if (workerThread)
        endThread(workerThread);
    workerThread = next;
    next->start(QThread::InheritPriority);
}

void PinCode::doWork()
{
    QString address;
    {
        QMutexLocker lock(&addressMutex);
        address = receiverAddress;
    }
    qDebug() << "start check..." << address;
    QThread *probeThread = QThread::currentThread();
    QTcpSocket probeSocket;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QTimer interruptPoll;
    connect(&probeSocket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    connect(&probeSocket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&interruptPoll, &QTimer::timeout, &loop, [&loop, probeThread] {
        if (probeThread->isInterruptionRequested())
            loop.quit();
    });
    deadline.start(kProbeTimeoutMs);
    interruptPoll.start(kInterruptPollMs);
    probeSocket.connectToHost(QHostAddress(address), CommandChannel::kPort, QIODevice::ReadWrite);
    if (probeSocket.state() != QAbstractSocket::ConnectedState && probeSocket.state() != QAbstractSocket::UnconnectedState)
        loop.exec();
    if (probeThread->isInterruptionRequested())
        return; // a newer answer is probed instead
    if (probeSocket.state() == QAbstractSocket::ConnectedState) {
        qDebug() << "start send pincode...";
        emit pincode_status(1);
    } else {
        emit pincode_status(-2);
    }
    probeSocket.close();
}
