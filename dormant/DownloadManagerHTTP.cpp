/*
 * Moves a package from the network to disk so that an interrupted transfer can go on from the
 * bytes already stored. Control runs from download(QUrl) through finishedHead() to download(), and
 * finished() decides whether the result is complete. Two pointers hold the state: transferReply is
 * set while a request runs, and partFile exists from the end of the HEAD until the rename. Hence
 * both set means a running GET, and partFile alone means a transfer that can be resumed. Arriving
 * bytes reach the file only through appendBuffered().
 */
#include "DownloadManagerHTTP.h"

#include "UpdateAddress.h"
#include "UpdateLog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStandardPaths>

DownloadManagerHTTP::DownloadManagerHTTP(QObject *parent)
    : QObject(parent)
{
    // The timer fires once after a silent stretch; each request and each progress report starts it
    // afresh.
    stallTimer.setSingleShot(true);
    stallTimer.setInterval(kStallTimeoutMs);
    connect(&stallTimer, &QTimer::timeout, this, &DownloadManagerHTTP::timeout);
}

DownloadManagerHTTP::~DownloadManagerHTTP()
{
    // A running GET is cut off from this object before its members go, and the ".part" file stays
    // on disk.
    pause();
}

void DownloadManagerHTTP::download(const QUrl &url)
{
    qDebug() << "download: URL=" << url.toString();
    targetUrl = url;
    fileName = QStringLiteral("OxbelReceiver_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))
        + QStringLiteral(".exe");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    filePath = folder + QLatin1Char('/') + fileName;
    downloadedSize = 0;
    sizeAtPause = 0;
    if (!isAcceptedUpdateUrl(url)) {
        updateLog("DownloadManagerHTTP::download refused, the package address is not https: %s",
            url.toString().toUtf8().constData());
        // A refused address still gives a start followed by an error, the same order in which a
        // listener sees a later failure.
        emit EventDownloadStart();
        emit EventDownloadError();
        return;
    }

    transferManager = new QNetworkAccessManager(this);
    transferRequest = QNetworkRequest(url);
    errorReported = false;
    transferReply = transferManager->head(transferRequest);
    stallTimer.start(kStallTimeoutMs);
    connect(transferReply, &QNetworkReply::finished, this, &DownloadManagerHTTP::finishedHead);
    connect(transferReply, &QNetworkReply::errorOccurred, this, &DownloadManagerHTTP::error);
    emit EventDownloadStart();
}

void DownloadManagerHTTP::finishedHead()
{
    stallTimer.stop();
    acceptRanges = false;
    QNetworkReply *head = transferReply;
    transferReply = nullptr;
    // deleteLater() waits for the event loop, so the headers can still be read below.
    head->deleteLater();

    const auto headers = head->rawHeaderPairs();
    for (const auto &header : headers)
        qDebug() << header.first << " = " << header.second;
    // A missing length reads as 0, which finished() takes as unknown. It also makes any leftover
    // count as too long, so that file is removed.
    const qint64 length = head->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (head->hasRawHeader("Accept-Ranges")) {
        const QByteArray value = head->rawHeader("Accept-Ranges");
        acceptRanges = value.toLower() == "bytes";
        qDebug() << "Accept-Ranges = " << value << (acceptRanges ? "true" : "false");
    }
    contentLength = length;

    transferRequest.setRawHeader("Connection", "Keep-Alive");
    transferRequest.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);

    QDir().mkpath(QFileInfo(filePath).path());
    partFile = new QFile(filePath + QStringLiteral(".part"), this);
    // A leftover at least as long as the file cannot be continued; one without ranges never.
    if (!acceptRanges || partFile->size() >= contentLength)
        partFile->remove();
    // Append puts every write at the end of the file, and Unbuffered lets size() count it straight
    // away; the resume position depends on both.
    if (!partFile->open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        updateLog("DownloadManagerHTTP::finishedHead cannot open %s", partFile->fileName().toUtf8().constData());
        delete partFile;
        partFile = nullptr;
        emit EventDownloadError();
        return;
    }
    sizeAtPause = partFile->size();
    download();
}

void DownloadManagerHTTP::download()
{
    qDebug() << "download()";
    // With 300 bytes on disk the header is "bytes=300-", which asks for everything after them; an
    // empty file asks from 0.
    if (acceptRanges)
        transferRequest.setRawHeader("Range", "bytes=" + QByteArray::number(sizeAtPause) + "-");
    errorReported = false;
    writeFailed = false;
    transferReply = transferManager->get(transferRequest);
    stallTimer.start(kStallTimeoutMs);
    connect(transferReply, &QNetworkReply::finished, this, &DownloadManagerHTTP::finished);
    // Bytes go to the file as they come: progress reports are spaced out by the network
    // layer, and a transfer paused between two of them keeps what already arrived.
    connect(transferReply, &QNetworkReply::readyRead, this, [this] {
        if (!appendBuffered())
            transferReply->abort();
    });
    connect(transferReply, &QNetworkReply::downloadProgress, this, &DownloadManagerHTTP::downloadProgress);
    connect(transferReply, &QNetworkReply::errorOccurred, this, &DownloadManagerHTTP::error);
}

void DownloadManagerHTTP::downloadProgress(qint64 received, qint64 total)
{
    stallTimer.stop();
    // The reply counts only its own bytes. With 300 kept, 200 received and a total of 700, the
    // caller is told 500 of 1000.
    downloadedSize = received + sizeAtPause;
    // A server that gives no length reports a total below 0: the caller shows no proportion.
    const qint64 whole = total > 0 ? total + sizeAtPause : -1;
    updateLog("Download Progress: Received=%lld: Total=%lld", static_cast<long long>(downloadedSize),
        static_cast<long long>(whole));
    if (!appendBuffered()) {
        // Aborting also ends the reply, so the clean-up and the record of what was kept are left
        // to finished().
        transferReply->abort();
        return;
    }
    emit EventDownloadProgress(downloadedSize, whole);
    stallTimer.start(kStallTimeoutMs);
}

bool DownloadManagerHTTP::appendBuffered()
{
    // readAll() empties the reply's buffer, so readyRead, the progress report and finished() can
    // each call this without writing a byte twice.
    const QByteArray bytes = transferReply->readAll();
    if (bytes.isEmpty())
        return true;
    // The ".part" file's size is where a resumed transfer goes on from: only the package may go
    // into it, never the page that comes with an error answer.
    const int status = transferReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200 && status != 206) {
        updateLog("DownloadManagerHTTP answer %d is not the package, %d bytes dropped", status, int(bytes.size()));
        // Dropping a body is not a write failure: the request runs to its end and finished()
        // judges it.
        return true;
    }
    if (partFile->write(bytes) == bytes.size())
        return true;
    updateLog("DownloadManagerHTTP cannot write %s", partFile->fileName().toUtf8().constData());
    // Remembered for finished(), because the size check there cannot notice lost bytes when the
    // length is unknown.
    writeFailed = true;
    return false;
}

void DownloadManagerHTTP::finished()
{
    updateLog("%s ", "DownloadManagerHTTP::finished");
    stallTimer.stop();
    QNetworkReply *reply = transferReply;
    reply->deleteLater();
    // Picks up bytes still buffered at the end, before the size is compared.
    if (reply->error() == QNetworkReply::NoError)
        appendBuffered();
    partFile->flush();
    // For a stated length of 1000 the file must hold exactly 1000 bytes; with no stated length, an
    // end without network or write errors is enough.
    const bool whole = reply->error() == QNetworkReply::NoError && !writeFailed
        && (contentLength <= 0 || partFile->size() == contentLength);
    if (!whole) {
        updateLog("%s incomplete, %lld bytes kept", "DownloadManagerHTTP::finished",
            static_cast<long long>(partFile->size()));
        keepPartial();
        // A file that is merely too short raises no network error, so it is reported here;
        // otherwise error() has already done so.
        if (!errorReported)
            emit EventDownloadError();
        return;
    }
    partFile->close();
    // QFile::rename() does not replace an existing file, so the target name has to be free first.
    QFile::remove(filePath);
    const bool renamed = partFile->rename(filePath);
    delete partFile;
    partFile = nullptr;
    transferReply = nullptr;
    updateLog("%s rename over %d", filePath.toUtf8().constData(), renamed ? 1 : 0);
    if (!renamed) {
        emit EventDownloadError();
        return;
    }
    emit EventDownloadFinish(filePath);
}

void DownloadManagerHTTP::keepPartial()
{
    stallTimer.stop();
    partFile->flush();
    // Clearing the reply is what lets resume() start again; partFile stays open for it.
    transferReply = nullptr;
    sizeAtPause = partFile->size();
    downloadedSize = 0;
}

void DownloadManagerHTTP::error(QNetworkReply::NetworkError code)
{
    updateLog("%s %d", "DownloadManagerHTTP::error", int(code));
    // Keeps finished(), which follows for the same GET, from sending a second error signal.
    errorReported = true;
    emit EventDownloadError();
}

void DownloadManagerHTTP::timeout()
{
    updateLog("%s timeout", "DownloadManagerHTTP::timeout");
    emit EventDownloadError();
}

void DownloadManagerHTTP::pause()
{
    qDebug() << "pause() = " << downloadedSize;
    // Only a running GET pauses: the HEAD is short, and before it there is no ".part" file.
    if (!transferReply || !partFile)
        return;
    QNetworkReply *reply = transferReply;
    // Must come before abort(), whose error and finished signals would otherwise report the pause
    // as a failed download.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    keepPartial();
}

void DownloadManagerHTTP::resume()
{
    qDebug() << "resume() = " << sizeAtPause;
    if (transferReply || !partFile)
        return;
    // Without ranges the server sends the package from its first byte, and appending that to the
    // old bytes would spoil the file.
    if (!acceptRanges) {
        partFile->resize(0);
        sizeAtPause = 0;
    }
    download();
}
