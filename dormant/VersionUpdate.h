#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class DownloadManager;

// Reads the update service's answer, keeps the package address and its MD5 digest,
// downloads the package and checks the downloaded file against that digest.
class VersionUpdate : public QObject {
    Q_OBJECT
public:
    explicit VersionUpdate(QObject *parent);

    // The body of a finished check.
    void checkUpdateResult(const QByteArray &reply);
    // The file at path, read whole, has the digest of the last accepted answer (letter case
    // aside); an unreadable file or no digest fails.
    bool checkMd5(const QString &path) const;

    DownloadManager *downloadManager() const { return m_downloadManager; }
    // Set by every accepted answer (empty when it named none).
    const std::optional<QUrl> &packageLocation() const { return m_packageLocation; }

signals:
    void EventDownloadStart();
    void EventDownloadFinish(const QString &path);
    void EventDownloadProgress(qlonglong received, qlonglong total);
    void EventDownloadError();
    void EventCheckingFile();
    void EventCheckingFileFailed();
    void EventNewVersion(const QByteArray &reply);
    void EventAlreadyNewestVersion();
    // The answer is no JSON object: the check failed, which says nothing about versions.
    void EventUnreadableAnswer();

public slots:
    void Slot_EventDownloadStart();
    void Slot_EventDownloadFinish(const QString &path);
    void Slot_EventDownloadProgress(qlonglong received, qlonglong total);
    void Slot_EventDownloadError();

private:
    DownloadManager *m_downloadManager;
    QString m_expectedMd5;
    std::optional<QUrl> m_packageLocation;
};
