#pragma once

#include <QObject>
#include <QUrl>

class DownloadManagerHTTP;

// The download front end: every download() starts a transfer of its own and passes its
// signals on; pause() and resume() act on the transfer started last.
class DownloadManager : public QObject {
    Q_OBJECT
public:
    explicit DownloadManager(QObject *parent);

    DownloadManagerHTTP *currentTransfer() const { return httpDownloader; }

signals:
    void EventDownloadStart();
    void EventDownloadFinish(const QString &path);
    void EventDownloadProgress(qlonglong received, qlonglong total);
    void EventDownloadError();

public slots:
    void download(const QUrl &url);
    void pause();
    void resume();
    void Slot_EventDownloadStart();
    void Slot_EventDownloadFinish(const QString &path);
    void Slot_EventDownloadProgress(qlonglong received, qlonglong total);
    void Slot_EventDownloadError();

private:
    QUrl targetUrl;
    DownloadManagerHTTP *httpDownloader = nullptr;
};
