/*
 * Drives an update from the question to the installer. checkUpdate posts the form and starts a
 * timer; checkUpdateResult hands the answer to VersionUpdate, whose signals open the offer, feed
 * the progress dialog and finally reach installPackage. checkReply marks the one pending check: it
 * is cleared before a result is reported, and a finished reply that does not match it is ignored.
 * Time-outs and oversized answers abort the reply and so end in the same error path as a network
 * failure.
 */
#include "UpdateManager.h"

#include "DownloadManager.h"
#include "HardInfoManager.h"
#include "UpdateAddress.h"
#include "UpdateLog.h"
#include "UpdateMessageDialog.h"
#include "UpdateProgressDialog.h"
#include "UpdateProtocol.h"
#include "VersionUpdate.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>
#include <QWidget>

UpdateManager::UpdateManager(QObject *parent)
    : QObject(nullptr)
    , versionUpdate(new VersionUpdate(nullptr))
    , progressDialog(new UpdateProgressDialog(nullptr))
    , messageDialog(new UpdateMessageDialog(nullptr))
    , parentWidget(qobject_cast<QWidget *>(parent))
{
    checkTimer.setSingleShot(true);
    connect(&checkTimer, &QTimer::timeout, this, &UpdateManager::checkTimeout);

    // The progress dialog follows the download and the file check through these connections alone;
    // it holds no pointer to VersionUpdate.
    connect(versionUpdate, &VersionUpdate::EventCheckingFileFailed, progressDialog,
        &UpdateProgressDialog::EventCheckingFileFailed);
    connect(versionUpdate, &VersionUpdate::EventCheckingFile, progressDialog, &UpdateProgressDialog::EventCheckingFile);
    connect(versionUpdate, &VersionUpdate::EventDownloadStart, progressDialog,
        &UpdateProgressDialog::EventDownloadStart);
    connect(versionUpdate, &VersionUpdate::EventDownloadFinish, progressDialog,
        &UpdateProgressDialog::EventDownloadFinish);
    connect(versionUpdate, &VersionUpdate::EventDownloadError, progressDialog,
        &UpdateProgressDialog::EventDownloadError);
    connect(versionUpdate, &VersionUpdate::EventDownloadProgress, progressDialog,
        &UpdateProgressDialog::EventDownloadProgress);
    connect(versionUpdate, &VersionUpdate::EventNewVersion, messageDialog, &UpdateMessageDialog::Slot_EventNewVersion);
    // The parent makes room for the offer here. Ignore and Cancel bring it back through
    // showParent, while Upgrade leaves it hidden during the download.
    connect(versionUpdate, &VersionUpdate::EventNewVersion, this, [this] {
        if (parentWidget)
            parentWidget->hide();
        emit signalNewVersion();
    });
    // VersionUpdate emits this signal after the digest has matched, so a package that fails the
    // check does not get here. The progress dialog was connected earlier and therefore hears of it
    // first.
    connect(versionUpdate, &VersionUpdate::EventDownloadFinish, this, &UpdateManager::installPackage);
    connect(messageDialog, &UpdateMessageDialog::EventdownLoadVersion, this, [this] {
        // The location comes from the answer that led to the offer, so VersionUpdate must have
        // stored it before the dialog can be accepted.
        if (versionUpdate->packageLocation())
            versionUpdate->downloadManager()->download(QUrl(*versionUpdate->packageLocation()));
    });
    const auto showParent = [this] {
        if (parentWidget)
            parentWidget->show();
    };
    connect(messageDialog, &UpdateMessageDialog::EventIgnore, this, showParent);
    connect(messageDialog, &UpdateMessageDialog::EventCancel, this, showParent);
    connect(versionUpdate, &VersionUpdate::EventAlreadyNewestVersion, this, [this] {
        updateLog("already newest version");
        emit EventAlreadyNewestVersion();
    });
    connect(versionUpdate, &VersionUpdate::EventUnreadableAnswer, this, &UpdateManager::sinnalNetworkError);
}

UpdateManager::~UpdateManager()
{
    // The pending reply is cut off first, so its finished signal cannot reach an object that is
    // being torn down. The dialogs and VersionUpdate have no QObject parent and are deleted by
    // hand.
    abandonPendingCheck();
    delete messageDialog;
    delete progressDialog;
    delete versionUpdate;
}

void UpdateManager::checkUpdate(const QString &appKey, const QString &appName, const QString &updateUrl,
    const QString &versionNumber, const QString &versionName)
{
    // The old timer and reply go before anything else, even when the new address is then refused.
    // Otherwise the earlier check could still report its result after this call.
    checkTimer.stop();
    abandonPendingCheck();
    updateLog("updater thread is is %llx", static_cast<unsigned long long>(quintptr(QThread::currentThreadId())));
    updateLog("APP_KEY:%s", appKey.toUtf8().constData());
    updateLog("APP_NAME:%s", appName.toUtf8().constData());
    updateLog("APP_UPDATE_URL:%s", updateUrl.toUtf8().constData());
    updateLog("VERSION_NUMBER:%s", versionNumber.toUtf8().constData());
    updateLog("VERSION_NAME:%s", versionName.toUtf8().constData());

    const QUrl url(updateUrl);
    if (!isAcceptedUpdateUrl(url)) {
        updateLog("update request refused, the address is not https: %s", updateUrl.toUtf8().constData());
        emit sinnalNetworkError();
        return;
    }
    QNetworkRequest request(url);
    updateLog("local:%s", QLocale().name().toUtf8().constData());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    checkReply = networkManager.post(
        request, updateCheckForm(appKey, versionNumber, HardInfoManager().getMacAddress()));
    connect(checkReply, &QNetworkReply::finished, this, &UpdateManager::checkUpdateResult);
    connect(checkReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // Aborting makes the reply finish with an error, so an answer above 1 MiB is reported as a
        // network error and its content is not parsed.
        if (received > kMaxAnswerBytes && checkReply)
            checkReply->abort();
    });
    checkTimer.start(kCheckTimeoutMs);
    updateLog("update timer start");
}

void UpdateManager::abandonPendingCheck()
{
    if (!checkReply)
        return;
    QNetworkReply *pending = checkReply;
    // The order matters: abort() can emit finished at once, so the member is cleared and the
    // connections to this object are dropped beforehand. An abandoned check therefore emits no
    // signal of its own.
    checkReply = nullptr;
    pending->disconnect(this);
    pending->abort();
    pending->deleteLater();
}

void UpdateManager::checkUpdateResult()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // A direct call has no sender and a stale reply is not the pending one; both leave the running
    // check alone.
    if (!reply || reply != checkReply)
        return;
    checkTimer.stop();
    // Cleared before any signal goes out, so a handler that starts a new check finds nothing
    // pending. deleteLater waits for the event loop, which keeps the reply readable for the rest
    // of this method.
    checkReply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit sinnalNetworkError();
        updateLog("update request errorCode is %d", int(reply->error()));
        return;
    }
    versionUpdate->checkUpdateResult(reply->readAll());
}

void UpdateManager::checkTimeout()
{
    updateLog("check timeout");
    // The error is not emitted here: abort() triggers finished, and checkUpdateResult reports it.
    if (checkReply && checkReply->isRunning())
        checkReply->abort();
}

void UpdateManager::installPackage(const QString &path)
{
    updateLog("do install %s", path.toUtf8().constData());
    // The installer is opened by the desktop's handler for the file type, and then the event loop
    // is told to end so that the application does not stay open beside it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    QCoreApplication::exit(0);
}
