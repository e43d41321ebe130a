#pragma once

#include <QObject>
#include <QString>

class CommandChannelSlot;
class QTimer;
class VideoPreview;

// The receiver mirroring its screen into one video view: "TVMirrorStart" and
// "TVMirrorStop" on the command channel, and the restarts after a loading time-out (at
// most two per run; the count starts again with each run). A restart is a sequence of
// timer steps in the old order: view off and channel closed, 1000 ms later a new
// channel, view on and "TVMirrorStart".
class TvMirrorSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kCloseDelayMs = 5;
    static constexpr int kRestartDelayMs = 1000;
    static constexpr int kMaxRestarts = 2;

    enum class Reconnect { Counted, Restarting, GaveUp };

    // ownerName begins the log lines ("<owner>::reconnect").
    TvMirrorSession(VideoPreview *view, CommandChannelSlot *channels, const QString &ownerName, QObject *parent);

    void start(const QString &receiverIp);
    // True when a run was under way (a channel open or a restart due).
    bool stop();
    // After a loading time-out: counts it and, when allowed and not too many, restarts.
    Reconnect reconnect(bool mayRestart);
    bool isRestarting() const;
    int reconnectCount() const { return m_reconnectCount; }

private:
    void restart();

    VideoPreview *m_view;
    CommandChannelSlot *m_channels;
    QString m_ownerName;
    QString m_serverIp;
    int m_reconnectCount = 0;
    QTimer *m_restartTimer;
};
