#pragma once

#include "CrashDump.h"
#include "HardInfoManager.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Turns a crash dump into the crash text, appends it to a crash log in the documents
// folder and posts it to the crash-report endpoint when one is configured.
class CrashInfor : public QObject {
    Q_OBJECT
public:
    // hostAndPort empty: nothing is posted.
    explicit CrashInfor(const QString &hostAndPort, QObject *parent = nullptr);

    void report(const corvane::platform::CrashDump &dump);

    static QString crashText(const corvane::platform::CrashDump &dump,
                             const QList<corvane::platform::CrashFrame> &frames);
    // "<documents>/Plovex_Log/crash-<local time>.log"
    static QString crashLogPath();
    static QByteArray crashForm(const QString &mac, const QString &ip, const QString &deviceName, const QString &code,
                                const QString &message);
    void sendCrashMessage(const QString &code, const QString &message);

public slots:
    void sendCrashMessage_Finish(QNetworkReply *reply);

private:
    QUrl m_reportUrl;
    QPointer<QNetworkReply> m_reply; // cleared once an answered reply is deleted
    QNetworkAccessManager *m_manager = nullptr;
    HardInfoManager m_hardInfo;
};
