/*
 * Carries one HTTP request at a time through to a saved picture file. takeScreenshot starts the
 * request and its time limit, doProcessReadyRead gathers the body in memory, and doProcessFinished
 * checks the status and has saveFile write the body out. Failures meet in failScreenshot and
 * success in finishScreenshotSaved; both let go of the reply, stop the timer and reset the state
 * before they emit. Because the reply is disconnected first, an attempt reports its end once, even
 * when the reply has more signals to emit.
 */
#include "ReceiverScreenshot.h"

#include "QsLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int kPort = 8000;
// Two screenshots within one second share a time stamp; the second gets a number.
constexpr int kMaxNameAttempts = 100;

// Other codes are logged by their enum key, so ContentNotFoundError gives "reply
// error:ContentNotFoundError".
QString errorText(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("request be reject by server!");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("cann't find server!");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("connect with server time out!");
    default:
        return QStringLiteral("reply error:")
            + QLatin1String(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code));
    }
}
} // namespace

ReceiverScreenshot::ReceiverScreenshot(QObject *parent)
    : QObject(parent)
    , m_replyTimer(new QTimer(this))
{
    m_replyTimer->setSingleShot(true);
    // A coarse timer may fire 5% early; the limit is a promise of 5000 ms.
    m_replyTimer->setTimerType(Qt::PreciseTimer);
    connect(m_replyTimer, &QTimer::timeout, this, &ReceiverScreenshot::slotReplyTimeout);
}

QString ReceiverScreenshot::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QStringLiteral("/Corvane Cast");
}

void ReceiverScreenshot::takeScreenshot(const QString &serverIp)
{
    // Has to come first: it silences a request still pending, whose late data would otherwise be
    // added to the buffer cleared below.
    releaseReply();
    m_screenshotData.clear();
    m_running = true;
    m_cancelled = false;
    m_serverIp = serverIp;
    const QUrl url(QStringLiteral("http://%1:%2/remote/screencapture").arg(serverIp).arg(kPort));
    // Made at the first screenshot: a network access manager starts Qt's watch of the network
    // configurations (plug-ins, a thread), which the program's start would otherwise wait for.
    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(this);
    m_reply = m_networkManager->get(QNetworkRequest(url));
    // Starting a running timer begins its interval again, so a replacing request gets its full
    // time. Arriving data does not extend it: the whole answer has to come within the limit.
    m_replyTimer->start(kReplyTimeoutMs);
    if (!m_reply) {
        QLOG_DEBUG() << "screen shot:reply fail!";
        failScreenshot();
        return;
    }
    connect(m_reply, &QNetworkReply::readyRead, this, &ReceiverScreenshot::doProcessReadyRead);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &ReceiverScreenshot::onReplyError);
    connect(m_reply, &QNetworkReply::finished, this, &ReceiverScreenshot::doProcessFinished);
}

void ReceiverScreenshot::cancel()
{
    if (m_running)
        m_cancelled = true;
}

void ReceiverScreenshot::doProcessReadyRead()
{
    if (m_cancelled) {
        QLOG_ERROR() << "cancel screenshot by user";
        releaseReply();
        m_replyTimer->stop();
        m_running = false;
        m_cancelled = false;
        m_screenshotData.clear();
        return;
    }
    QLOG_DEBUG() << "------enter do process ready read-------";
    // Checked before readAll takes the bytes in: a body of exactly 67108864 bytes passes, one byte
    // more ends the attempt. bytesAvailable() is a qint64, so the sum is made in 64 bits.
    if (m_screenshotData.size() + m_reply->bytesAvailable() > kMaximumBytes) {
        QLOG_ERROR() << "screen shot: the answer is larger than" << kMaximumBytes << "bytes";
        failScreenshot();
        return;
    }
    m_screenshotData += m_reply->readAll();
}

void ReceiverScreenshot::doProcessFinished()
{
    QLOG_DEBUG() << "http request to get server screen shot ending~~~" << m_serverIp;
    // A status attribute that is not set reads as 0, which the range check refuses.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        QLOG_ERROR() << "screen shot: the receiver answered with status" << status;
        failScreenshot();
        return;
    }
    if (saveFile()) {
        QLOG_DEBUG() << "save ScreenShot success";
        finishScreenshotSaved();
    } else {
        failScreenshot();
    }
}

// Writes the body whole into a file of its own; nothing is left behind on failure.
bool ReceiverScreenshot::saveFile()
{
    const QString dir = folder();
    QDir().mkpath(dir);
    // 1024 bytes are refused, 1025 are saved.
    if (m_screenshotData.size() < kMinimumBytes) {
        QLOG_ERROR() << "save ScreenShot error";
        return false;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    // Tries "<stamp>.png", then "<stamp>-2.png" and so on up to "<stamp>-100.png"; when all of
    // them are taken, the save fails.
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QString name = attempt == 1 ? stamp + QStringLiteral(".png")
                                          : QStringLiteral("%1-%2.png").arg(stamp).arg(attempt);
        QFile file(dir + QLatin1Char('/') + name);
        if (file.exists())
            continue;
        // NewOnly makes the open fail on an existing file, so one that appears after the check
        // above is not overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue; // taken meanwhile
            QLOG_ERROR() << "do process read read error:file open file";
            return false;
        }
        // write() may do no more than fill QFile's buffer. flush() hands the bytes to the system,
        // so a full disk shows up here, while the file can still be removed.
        const bool written = file.write(m_screenshotData) == m_screenshotData.size() && file.flush();
        file.close();
        if (!written) {
            QLOG_ERROR() << "save ScreenShot error";
            file.remove();
            return false;
        }
        m_screenshotName = name;
        return true;
    }
    QLOG_ERROR() << "do process read read error:file open file";
    return false;
}

void ReceiverScreenshot::onReplyError(QNetworkReply::NetworkError code)
{
    QLOG_ERROR() << errorText(code);
    failScreenshot();
}

void ReceiverScreenshot::slotReplyTimeout()
{
    QLOG_ERROR() << "reply timeout,screen shot failed";
    failScreenshot();
}

// The reply may be in the middle of emitting the signal that ended the attempt: it is
// cut off from this object at once and deleted once back in the event loop.
void ReceiverScreenshot::releaseReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // On a reply still running, abort() emits errorOccurred and finished at once. Still connected,
    // they would enter failScreenshot a second time, so the disconnect has to precede it.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void ReceiverScreenshot::failScreenshot()
{
    releaseReply();
    m_replyTimer->stop();
    m_running = false;
    m_cancelled = false;
    m_screenshotData.clear();
    // With the state already reset, a directly connected slot finds isRunning() false and
    // receivedBytes() 0.
    emit ended();
    emit resultReady(false);
}

void ReceiverScreenshot::finishScreenshotSaved()
{
    releaseReply();
    m_replyTimer->stop();
    m_running = false;
    m_cancelled = false;
    m_screenshotData.clear();
    emit ended();
    emit resultReady(true);
}
