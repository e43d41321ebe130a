#pragma once

#include "DesktopGeometry.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class desktop_audio;
class desktop_mouse;
class desktop_namager;
class pointercontrl;
class QTcpSocket;
class QThread;
namespace corvane::platform {
class KeepAwake;
}

// One mirroring run towards one receiver: the control connection on TCP 51040 negotiates
// the video size and the ports of the other streams, owns the workers that carry them,
// keeps the connection alive and reports the outcome through notifyStatus:
// 0 first frame sent, 256 no control connection, 259 control connection lost or video
// send failed, 260 no video data connection.
class desktop_rtsp : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kControlPort = 51040;
    static constexpr int kStatusFirstFrame = 0;
    static constexpr int kStatusNoControlConnection = 256;
    static constexpr int kStatusConnectionLost = 259;
    static constexpr int kReplyBufferBytes = 4096;

    desktop_rtsp(const char *host, corvane::platform::NativeWindow captureWindow, bool noCursorChannel);
    ~desktop_rtsp() override;

    void startRTSP();
    // Waits until the run has ended and its thread is gone; returns at once after that.
    void stopRTSP();
    void pauseMirror();
    void resumeMirror();
    bool isMirrorPaused();
    void setFlag(bool flag) { m_optionByte = flag; }

signals:
    void notifyStatus(int status);
    void notifyFPS(QString *statistics);

public slots:
    void doWork();
    void finished(int status);

private:
    void runSession();
    void startSession();
    void stopMirror();
    // Sound, cursor channel and reverse input of the run (ports from the audio SETUP).
    void startSideChannels();
    void stopSideChannels();
    void pauseSideChannels(bool paused);
    int writeRequest(const QByteArray &head, const QByteArray &body);
    int readReply(QByteArray *body);
    QByteArray buildVideoSetupBody() const;
    int sendRequestSetupVideo();
    int sendRequestSetupAudio();
    int sendRequestOptions();
    int sendRequestSetParameter();
    int sendRequestTeardown();

    QTcpSocket *m_controlSocket = nullptr;
    std::unique_ptr<desktop_namager> m_videoSender;
    std::unique_ptr<desktop_audio> m_audioSender;
    std::unique_ptr<desktop_mouse> m_cursorSender;
    std::unique_ptr<pointercontrl> m_reverseInput;
    std::unique_ptr<QThread> m_workerThread;
    std::unique_ptr<corvane::platform::KeepAwake> m_keepAwake;
    QString m_host;
    corvane::platform::NativeWindow m_captureWindow;
    QMutex m_startStopMutex;
    QMutex m_pipelineMutex;
    int m_dataPort = 0;
    int m_controlDataPort = 0;
    int m_mousePort = 0;
    int m_cseq = 0;
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_stopRequest { 0 };
    bool m_optionByte = true;
    int m_keepAliveFailures = 0;
    int m_aspectRatio = 0;
    int m_negotiatedWidth = 1920;
    int m_negotiatedHeight = 1080;
    int m_negotiatedFrameRate = 20;
    int m_feature = 0;
    bool m_noCursorChannel;
};
