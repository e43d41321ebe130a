#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace corvane::platform {

struct AudioSinkInfo {
    QString name;
    QString description;
    // Muting this sink also silences what its monitor captures (software mute).
    bool muteSilencesMonitor = true;
};

struct CaptureFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 32; // interleaved 32-bit float
    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
};

// What one playback device plays, packet by packet.
class LoopbackStream {
public:
    virtual ~LoopbackStream() = default;
    virtual CaptureFormat format() const = 0;
    // Replaces packet with the next captured packet and returns its size; 0 when none is
    // waiting (never blocks); negative when capture has failed (device gone, server lost).
    virtual int readPacket(QByteArray &packet) = 0;
};

// The sound server: playback devices, their mute state, the default device, loopback capture.
// Errors come back as results; lastError() tells the caller what to log.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;

    // Null when no sound server answers (see connectError()).
    static std::unique_ptr<AudioSystem> connect();
    static QString connectError();

    virtual QString lastError() const = 0;
    virtual QString defaultSink() = 0;
    virtual bool setDefaultSink(const QString &name) = 0;
    virtual QList<AudioSinkInfo> sinks() = 0;
    // 1 muted, 0 not muted, -1 unknown sink.
    virtual int isMuted(const QString &sink) = 0;
    virtual bool setMuted(const QString &sink, bool muted) = 0;
    virtual std::unique_ptr<LoopbackStream> openLoopback(const QString &sink, int fragmentMs) = 0;
};

} // namespace corvane::platform
