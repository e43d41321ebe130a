#pragma once

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QFile;
class QNetworkAccessManager;

// One installer transfer into the downloads folder: a HEAD request learns the length and
// whether the server takes byte ranges, then a GET (ranged from what a leftover ".part"
// file already holds) appends to that ".part" file, which takes the installer's name once
// the whole file is there. Pause and resume continue the same ".part" file.
class DownloadManagerHTTP : public QObject {
    Q_OBJECT
public:
    static constexpr int kStallTimeoutMs = 5000;

    explicit DownloadManagerHTTP(QObject *parent);
    ~DownloadManagerHTTP() override;
    DownloadManagerHTTP(const DownloadManagerHTTP &) = delete;
    DownloadManagerHTTP &operator=(const DownloadManagerHTTP &) = delete;

    // The downloads folder, "/", "OxbelReceiver_" + the start time as yyyyMMddhhmmss + ".exe";
    // fixed by download(QUrl).
    QString targetFilePath() const { return filePath; }

signals:
    void EventDownloadStart();
    void EventDownloadFinish(const QString &path);
    void EventDownloadProgress(qlonglong received, qlonglong total);
    void EventDownloadError();

public slots:
    void download(const QUrl &url);
    void pause();
    void resume();
    void download();
    void finishedHead();
    void finished();
    void downloadProgress(qint64 received, qint64 total);
    void error(QNetworkReply::NetworkError code);
    void timeout();

private:
    // Appends what the running GET has buffered to the ".part" file when the answer is the
    // package (200 or 206; the body of any other answer is dropped); false when it cannot.
    bool appendBuffered();
    // The GET ended without the whole file: it stays in the ".part" file, as after a pause.
    void keepPartial();

    QUrl targetUrl;
    QString filePath;
    QString fileName;
    QNetworkAccessManager *transferManager = nullptr;
    QNetworkRequest transferRequest;
    QNetworkReply *transferReply = nullptr;
    QFile *partFile = nullptr;
    qint64 contentLength = 0;
    bool acceptRanges = false;
    qint64 downloadedSize = 0;
    qint64 sizeAtPause = 0;
    QTimer stallTimer;
    bool errorReported = false; // for the running request
    bool writeFailed = false;
};
