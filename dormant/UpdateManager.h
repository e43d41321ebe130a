#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkReply;
class QWidget;
class UpdateMessageDialog;
class UpdateProgressDialog;
class VersionUpdate;

// Asks an update service whether a newer build exists, offers it, downloads and checks
// it, and starts the installer. Each check ends in one of: already newest, network error,
// new version offered, or nothing (the offered version is the one to skip).
class UpdateManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kCheckTimeoutMs = 12000;
    // A longer answer is no answer of the update service.
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

    // parent only names the widget to hide while an offer is open; the manager has no
    // QObject parent.
    explicit UpdateManager(QObject *parent);
    ~UpdateManager() override;
    UpdateManager(const UpdateManager &) = delete;
    UpdateManager &operator=(const UpdateManager &) = delete;

    // Starts a check; one still pending is abandoned. updateUrl must be https (plain http
    // only to a loopback address).
    void checkUpdate(const QString &appKey, const QString &appName, const QString &updateUrl,
        const QString &versionNumber, const QString &versionName);

    VersionUpdate *versionUpdater() const { return versionUpdate; }
    UpdateMessageDialog *offerDialog() const { return messageDialog; }
    UpdateProgressDialog *downloadDialog() const { return progressDialog; }

signals:
    void EventAlreadyNewestVersion();
    void sinnalNetworkError();
    void signalNewVersion();

public slots:
    void checkUpdateResult();
    void checkTimeout();

private:
    void abandonPendingCheck();
    void installPackage(const QString &path);

    QNetworkAccessManager networkManager;
    QNetworkReply *checkReply = nullptr;
    QTimer checkTimer;
    VersionUpdate *versionUpdate;
    UpdateProgressDialog *progressDialog;
    UpdateMessageDialog *messageDialog;
    QPointer<QWidget> parentWidget;
};
