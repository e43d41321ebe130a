#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QTimer;

// A picture of the receiver's screen, asked from the receiver's own web server (GET
// /remote/screencapture on port 8000) and saved as a PNG file in "Corvane Cast" on the
// user's desktop. One request at a time: a new one replaces a pending one, and a replaced
// request is aborted and reports nothing more.
class ReceiverScreenshot : public QObject {
    Q_OBJECT
public:
    static constexpr int kReplyTimeoutMs = 5000;
    // A body of this size or less is no screenshot.
    static constexpr int kMinimumBytes = 1025;
    // Bodies beyond this are refused rather than held in memory.
    static constexpr qint64 kMaximumBytes = 64 * 1024 * 1024;

    explicit ReceiverScreenshot(QObject *parent);

    void takeScreenshot(const QString &serverIp);
    // Home or Back pressed while a request is pending: the next piece of the answer ends it
    // quietly, but an answer that has all arrived is still saved.
    void cancel();
    bool isRunning() const { return m_running; }
    // Bytes of the pending answer's body received so far.
    int receivedBytes() const { return m_screenshotData.size(); }
    // File name of the last file saved.
    QString screenshotName() const { return m_screenshotName; }
    static QString folder();

signals:
    // The attempt is over, whatever the outcome; a cancelled one ends without it.
    void ended();
    void resultReady(bool saved);

private slots:
    void doProcessReadyRead();
    void doProcessFinished();
    void onReplyError(QNetworkReply::NetworkError code);
    void slotReplyTimeout();

private:
    void failScreenshot();
    void finishScreenshotSaved();
    void releaseReply();
    bool saveFile();

    QTimer *m_replyTimer;
    QNetworkAccessManager *m_networkManager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QString m_serverIp;
    QString m_screenshotName;
    bool m_running = false;
    bool m_cancelled = false;
    QByteArray m_screenshotData;
};
