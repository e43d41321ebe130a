#pragma once

#include "AudioPacketHeader.h"

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <atomic>
#include <memory>

class AudioRecorder;
class QUdpSocket;
class desktop_audio_encoder;

// Sound of a mirroring run: loopback capture on a high-priority thread of its own, AAC
// encoding and sending on the encoder's thread, one UDP datagram per encoded chunk.
class desktop_audio : public QObject {
    Q_OBJECT
public:
    desktop_audio(const QString &host, int port);
    ~desktop_audio() override;

    void startRecorder();
    void stopRecorder();
    void setPaused(bool paused) { m_paused.store(paused); }
    bool isPaused() const { return m_paused.load(); }

    // The recorder's callback: queues the PCM for the encoder.
    static int onPcmData(void *user, const char *data, int bytes, int sampleRate, int channels);

    // Called on the encoder's thread only, which owns the socket.
    int sendAudioPacket(QUdpSocket &socket, const QByteArray &payload);

    QHostAddress destinationAddress() const { return m_address; }
    quint16 destinationPort() const { return m_port; }

public slots:
    void doWork();

private:
    QMutex m_mutex;
    QWaitCondition m_started;
    QMutex m_recorderMutex; // guards m_recorder and m_encoder against stopRecorder()
    AudioRecorder *m_recorder = nullptr;
    desktop_audio_encoder *m_encoder = nullptr;
    QHostAddress m_address;
    quint16 m_port;
    std::unique_ptr<QThread> m_thread;
    std::atomic<int> m_running { 0 };
    std::atomic<int> m_stop { 0 };
    std::atomic<bool> m_paused { false };
    quint16 m_sequence = 0;
};
