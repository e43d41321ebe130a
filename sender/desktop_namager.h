#pragma once

#include "DesktopGeometry.h"
#include "NewestPictureQueue.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class EncoderPicture;
class IScreenEncoder;
class IScreenGrabber;
class QTcpSocket;
class QThread;
class SecureDesktopPicture;

// The video sender of one mirroring run: captures the screen (or one window), encodes each
// picture as H.264 and sends it on TCP 51030 behind a MirrorPacketHeader. Two stages
// overlap: the capture stage (a thread of its own) grabs and converts each picture while the
// worker thread codes and sends the one before it; only the newest picture waits between
// them. Its state is polled by the control session.
class desktop_namager : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDataPort = 51030;
    static constexpr int kEncodeBufferBytes = 2097152;
    static constexpr int kConfigBufferBytes = 92;
    static constexpr int kPieceBytes = 600;
    // Bytes the data socket may hold that have not yet gone onto the wire: about 2.6 ms of a
    // 50 Mbit/s link, well under a second of the stream on a slow one.
    static constexpr int kUnsentBytesLimit = 16384;
    static constexpr int kStatusSendFailed = 259;
    static constexpr int kStatusNoDataConnection = 260;

    explicit desktop_namager(const QString &host);
    ~desktop_namager() override;

    void startMirror();
    // Ends the capture loop and its worker thread; safe to call after the loop ended.
    void stopMirror();
    void setCaptureWindow(corvane::platform::NativeWindow window) { m_captureWindow = window; }
    void setDrawCursor(bool drawCursor) { m_drawCursor = drawCursor; }
    // Ignored unless all three are positive and one differs; otherwise a rebuild follows.
    void setTargetSize(int width, int height, int fps);
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // 0 while sending works, 259 after a failed send, 260 without a data connection.
    int status() const { return m_status; }
    bool firstFrameSent() const { return m_firstFrameSent; }
    QString *statisticsText() { return &m_statisticsText; }
    int frameRate() const { return m_frameRate; }

signals:
    void notifyStatus(int status);

public slots:
    void doWork();

private:
    void captureStage();
    void codingStage();
    // False when the coding stage is to end.
    bool codePicture(int slot);
    void makePictures();
    int sendDataPacket(const unsigned char *payload, int length, quint16 type, bool wait);
    bool sendFrame(const unsigned char *frame, int length, int *result);
    void ScreenCaptureInit();
    void ScreenCaptureUninit();
    void ScreenEncoderInit();
    void ScreenEncoderUninit();
    QSize captureSize() const;
    void updateStatistics(int bytes, int grabMs, int encodeMs);

    std::atomic<int> m_status { 0 };
    std::atomic<bool> m_firstFrameSent { false };
    QString m_statisticsText;
    QMutex m_startStopMutex;
    // Never filled in advance: only the pages a frame is written to take memory.
    std::unique_ptr<unsigned char[]> m_encodeBuffer;
    std::unique_ptr<IScreenGrabber> m_grabber;
    bool m_grabberIsDuplicator = false;
    std::unique_ptr<IScreenEncoder> m_encoder;
    // Between the stages: the queue and the pictures it hands over, made ready for the encoder,
    // with the grab time of each.
    NewestPictureQueue *m_queue = nullptr;
    std::array<std::unique_ptr<EncoderPicture>, NewestPictureQueue::kSlots> m_pictures;
    std::array<int, NewestPictureQueue::kSlots> m_pictureGrabMs {};
    // The next picture after a (re)build of grabber and encoder: capture stage only.
    bool m_firstPictureAfterBuild = true;
    std::unique_ptr<SecureDesktopPicture> m_securePicture;
    QString m_host;
    std::unique_ptr<QThread> m_workerThread;
    QTcpSocket *m_dataSocket = nullptr;
    std::atomic<bool> m_sendConfiguration { true };
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_stopRequest { 0 };
    int m_statFrames = 0;
    int m_statBytes = 0;
    quint32 m_statStartMs = 0;
    std::atomic<int> m_frameRate { 25 };
    std::atomic<int> m_targetWidth { 1920 };
    std::atomic<int> m_targetHeight { 1080 };
    std::atomic<bool> m_drawCursor { true };
    std::atomic<bool> m_reinitRequest { false };
    std::atomic<bool> m_paused { false };
    corvane::platform::NativeWindow m_captureWindow = 0;
    bool m_primaryOrAbsent = true;
    std::atomic<bool> m_noQuickSync { false };
    bool m_resizePending = false;
};
