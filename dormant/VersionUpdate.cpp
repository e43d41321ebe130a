/*
 * Judges the service's answer and later the downloaded package. checkUpdateResult stores the
 * package address and the expected MD5, then reports that nothing is newer, stays silent for a
 * skipped version, or announces the new one. The DownloadManager's signals pass through this
 * class, and its finish signal is held back until the file's digest matches. A check must
 * therefore have stored its digest before a download ends.
 */
#include "VersionUpdate.h"

#include "DownloadManager.h"
#include "SkipVersion.h"
#include "UpdateLog.h"
#include "UpdateProtocol.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

VersionUpdate::VersionUpdate(QObject *parent)
    : QObject(parent)
    , m_downloadManager(new DownloadManager(this))
{
    connect(m_downloadManager, &DownloadManager::EventDownloadStart, this, &VersionUpdate::Slot_EventDownloadStart);
    connect(m_downloadManager, &DownloadManager::EventDownloadFinish, this, &VersionUpdate::Slot_EventDownloadFinish);
    connect(m_downloadManager, &DownloadManager::EventDownloadProgress, this,
        &VersionUpdate::Slot_EventDownloadProgress);
    connect(m_downloadManager, &DownloadManager::EventDownloadError, this, &VersionUpdate::Slot_EventDownloadError);
}

void VersionUpdate::checkUpdateResult(const QByteArray &reply)
{
    updateLog("%s", reply.constData());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        updateLog("version check failed");
        emit EventUnreadableAnswer();
        return;
    }
    const QJsonObject answer = document.object();
    // Any code but 0 is reported as already newest, and the address and digest of an earlier
    // answer are kept.
    if (answerCode(answer) != 0) {
        emit EventAlreadyNewestVersion();
        return;
    }
    // Address and digest are stored before any signal goes out, because UpdateManager reads the
    // address once the offer is accepted and checkMd5 needs the digest after the download.
    m_packageLocation
        = QUrl(answer.value(QStringLiteral("packageUrl")).toString().trimmed(), QUrl::TolerantMode);
    m_expectedMd5 = answer.value(QStringLiteral("md5Code")).toString();
    const bool needUpdate = answer.value(QStringLiteral("needUpdate")).toBool(false);
    const int skipVersion = readSkipVersion();
    const int versionCode = answerVersionCode(answer);
    if (!needUpdate) {
        emit EventAlreadyNewestVersion();
    } else if (skipVersion == versionCode) {
        updateLog("this is skip version");
    } else {
        // The raw bytes are passed on, since the offer dialog takes its release notes and version
        // from them.
        emit EventNewVersion(reply);
    }
}

bool VersionUpdate::checkMd5(const QString &path) const
{
    // Without an expected digest nothing can match, so an answer that lacks md5Code leads to a
    // failed check and not to an unchecked install.
    if (m_expectedMd5.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash digest(QCryptographicHash::Md5);
    // Reads the file through to its end without loading it whole; false means that reading failed,
    // which counts as a mismatch.
    if (!digest.addData(&file))
        return false;
    // toHex gives lower-case digits, while the service may send either case.
    return QString::fromLatin1(digest.result().toHex()).compare(m_expectedMd5, Qt::CaseInsensitive) == 0;
}

void VersionUpdate::Slot_EventDownloadStart()
{
    emit EventDownloadStart();
}

void VersionUpdate::Slot_EventDownloadFinish(const QString &path)
{
    // Announced before the hashing, which runs within this call and can take a while for a large
    // package.
    emit EventCheckingFile();
    if (checkMd5(path)) {
        emit EventDownloadFinish(path);
        return;
    }
    // EventDownloadFinish is withheld on this path, so the installer is not started and the
    // progress dialog shows the failure.
    emit EventCheckingFileFailed();
    updateLog("MD5 check failed");
}

void VersionUpdate::Slot_EventDownloadProgress(qlonglong received, qlonglong total)
{
    emit EventDownloadProgress(received, total);
}

void VersionUpdate::Slot_EventDownloadError()
{
    emit EventDownloadError();
}
