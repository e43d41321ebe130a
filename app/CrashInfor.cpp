/*
 * Handles one crash from dump to report. It builds the text from the dump and its call stack,
 * appends it to a log file and then, if a report address was given, posts it as a form. The log
 * comes first, so a failing network costs nothing but the post. Sending is asynchronous: report()
 * keeps the event loop turning for a fixed time, during which the finish slot can read the answer.
 */
#include "CrashInfor.h"

#include "ClientVersion.h"
#include "JsonText.h"
#include "QsLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>

using corvane::platform::CrashDump;
using corvane::platform::CrashFrame;

namespace {

const int kMaxReportedFrames = 100;
const int kReplyWaitMs = 2000;

// Pads to eight digits but cuts nothing: 11 gives "0000000B", while a 12-digit address keeps its
// 12 digits.
QString hex8(quint64 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

CrashInfor::CrashInfor(const QString &hostAndPort, QObject *parent)
    : QObject(parent)
{
    if (!hostAndPort.isEmpty())
        m_reportUrl = QUrl(QStringLiteral("http://") + hostAndPort + QStringLiteral("/log.php"));
}

// The code goes through quint32 so that a negative one stays at eight digits: -6 becomes
// "FFFFFFFA", not sixteen digits. The stack ends after kMaxReportedFrames entries; an empty list
// leaves just the "CallStack:" heading.
QString CrashInfor::crashText(const CrashDump &dump, const QList<CrashFrame> &frames)
{
    QString text = QStringLiteral("ErrorCode:") + hex8(quint64(dump.signal)) + QStringLiteral("\r\n")
        + QStringLiteral("Address:") + hex8(dump.faultAddress) + QStringLiteral("\r\n") + QStringLiteral("Flags:")
        + hex8(quint32(dump.code)) + QStringLiteral("\r\n") + QStringLiteral("Version:")
        + QLatin1String(kClientVersion) + QStringLiteral("\r\n") + QStringLiteral("CallStack:\r\n");
    for (int i = 0; i < frames.size() && i < kMaxReportedFrames; ++i) {
        const CrashFrame &frame = frames.at(i);
        text += frame.function + QStringLiteral("():[") + frame.module + QStringLiteral("](File:") + frame.file
            + QStringLiteral("@Line") + frame.line + QStringLiteral(")\r\n");
    }
    return text;
}

// The time has whole seconds, so two crashes within the same second get the same name; report()
// opens the file for appending and keeps both texts.
QString CrashInfor::crashLogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Plovex_Log/crash-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) + QStringLiteral(".log");
}

// Names and values are encoded before they are joined, so a "&" or "=" inside the message cannot
// be taken for a separator: "a&b" becomes "a%26b" and a line end "%0D%0A".
QByteArray CrashInfor::crashForm(const QString &mac, const QString &ip, const QString &deviceName,
                                 const QString &code, const QString &message)
{
    const QList<QPair<QString, QString>> items { { QStringLiteral("tv_mac_address"), mac },
                                                 { QStringLiteral("tv_ip_address"), ip },
                                                 { QStringLiteral("tv_device_name"), deviceName },
                                                 { QStringLiteral("tv_check_table"), QStringLiteral("1") },
                                                 { QStringLiteral("log_code"), code },
                                                 { QStringLiteral("log_message"), message } };
    QByteArrayList pairs;
    for (const auto &item : items)
        pairs.append(QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second));
    return pairs.join('&');
}

void CrashInfor::report(const CrashDump &dump)
{
    const QString text = crashText(dump, corvane::platform::crashStack(dump));

    const QString logPath = crashLogPath();
    QDir().mkpath(QFileInfo(logPath).path());
    QFile log(logPath);
    // Each line already ends in "\r\n": written as is, never translated a second time.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(text.toLocal8Bit());
    log.close();

    if (m_reportUrl.isEmpty())
        return;
    sendCrashMessage(QStringLiteral("101"), text);
    QElapsedTimer waited;
    waited.start();
    // post() only starts the request. Without events being handled here, the reporter process
    // would end before it is sent.
    while (waited.elapsed() < kReplyWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void CrashInfor::sendCrashMessage(const QString &code, const QString &message)
{
    // One request at a time: while an earlier reply is pending, a new message is dropped.
    if (m_reply && !m_reply->isFinished())
        return;
    delete m_manager; // its replies go with it
    m_manager = new QNetworkAccessManager(this);
    connect(m_manager, &QNetworkAccessManager::finished, this, &CrashInfor::sendCrashMessage_Finish);

    QNetworkRequest request(m_reportUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    m_reply = m_manager->post(request, crashForm(m_hardInfo.getMacAddress(), m_hardInfo.getLocalIP(),
                                                 m_hardInfo.getHostName(), code, message));
    QLOG_DEBUG() << "carsh message:" << message;
}

// The answer changes nothing but the debug output; a network error is not examined further.
void CrashInfor::sendCrashMessage_Finish(QNetworkReply *reply)
{
    qDebug("sendCrashMessage_Finish");
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray body = reply->readAll();
        qDebug("%s", body.constData());
        QJsonParseError error {};
        const QJsonDocument json = corvane::readJson(body, &error);
        if (json.isObject() && json.object().value(QStringLiteral("status")).toString() == QLatin1String("OK"))
            qDebug(" result status OK");
        else
            qDebug(" result status error");
    }
    // The manager is still emitting its signal for this reply, so the deletion waits for the event
    // loop.
    reply->deleteLater();
}
