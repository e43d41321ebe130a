/*
 * Gives callers one lasting object to connect to while a separate DownloadManagerHTTP does each
 * transfer; the slots here only pass that object's signals on.
 */
#include "DownloadManager.h"

#include "DownloadManagerHTTP.h"

#include <QDebug>

DownloadManager::DownloadManager(QObject *parent)
    : QObject(parent)
{
}

void DownloadManager::download(const QUrl &url)
{
    qDebug() << "DownloadManager::download" << "(" << url.toString() << ")";
    targetUrl = url;
    // The earlier transfer object is not deleted here: it stays a child of this manager and stays
    // connected, while pause() and resume() now reach the new one.
    httpDownloader = new DownloadManagerHTTP(this);
    // The connections must precede download(), which emits its start signal, and possibly an
    // error, before it returns.
    connect(httpDownloader, &DownloadManagerHTTP::EventDownloadStart, this, &DownloadManager::Slot_EventDownloadStart);
    connect(httpDownloader, &DownloadManagerHTTP::EventDownloadError, this, &DownloadManager::Slot_EventDownloadError);
    connect(httpDownloader, &DownloadManagerHTTP::EventDownloadFinish, this,
        &DownloadManager::Slot_EventDownloadFinish);
    connect(httpDownloader, &DownloadManagerHTTP::EventDownloadProgress, this,
        &DownloadManager::Slot_EventDownloadProgress);
    httpDownloader->download(url);
}

void DownloadManager::pause()
{
    qDebug() << "DownloadManager::pause";
    if (httpDownloader)
        httpDownloader->pause();
}

void DownloadManager::resume()
{
    qDebug() << "DownloadManager::resume";
    if (!httpDownloader)
        return;
    httpDownloader->resume();
    // The transfer's own resume() emits no start signal, so it is sent from here.
    emit EventDownloadStart();
}

void DownloadManager::Slot_EventDownloadStart()
{
    emit EventDownloadStart();
}

void DownloadManager::Slot_EventDownloadFinish(const QString &path)
{
    emit EventDownloadFinish(path);
}

void DownloadManager::Slot_EventDownloadProgress(qlonglong received, qlonglong total)
{
    emit EventDownloadProgress(received, total);
}

void DownloadManager::Slot_EventDownloadError()
{
    emit EventDownloadError();
}
