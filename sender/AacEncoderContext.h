#pragma once

#include "FFmpegHandles.h"

#include <QByteArray>

#include <memory>

// The sound encoder of a mirroring run: float PCM at any rate in, 44100 Hz stereo 16-bit
// after resampling, the volume setting applied per frame, AAC packets out. AAC-ELD with
// 480-sample frames when FFmpeg has "libfdk_aac"; otherwise FFmpeg's own AAC-LC encoder.
class AacEncoderContext {
public:
    // Values of "audioFormat" in the audio SETUP for what is really sent.
    static constexpr int kAudioFormatAacEld = 16777216;
    static constexpr int kAudioFormatAacLc44100Stereo = 4194304;
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // The audio format createAacEncoder() would produce on this machine.
    static int availableAudioFormat();

    AacEncoderContext(const AacEncoderContext &) = delete;
    AacEncoderContext &operator=(const AacEncoderContext &) = delete;

    int audioFormat() const { return m_audioFormat; }
    int frameSamples() const;
    int frameBytes() const { return frameSamples() * kChannels * 2; }
    // The decoder configuration, sent out of band (global header).
    QByteArray decoderConfig() const;

    // Appends the AAC packets of every complete frame to output. pcm holds interleaved
    // 32-bit float samples. Returns the number of resampled frames, negative on error.
    int encode(const char *pcm, int bytes, int inputRate, int inputChannels, QByteArray &output);

private:
    friend std::unique_ptr<AacEncoderContext> createAacEncoder();
    AacEncoderContext() = default;
    bool open(const char *encoderName, int profile, int frameSamples);
    bool ensureResampler(int inputRate, int inputChannels);
    void fillFrame(const int16_t *samples);
    void encodeFrame(QByteArray &output);

    AVCodecContextPtr m_codec;
    AVFramePtr m_frame;
    AVPacketPtr m_packet;
    SwrContextPtr m_resampler;
    int m_resamplerRate = 0;
    int m_resamplerChannels = 0;
    QByteArray m_resampled;
    QByteArray m_fifo;
    int64_t m_nextPts = 0;
    int m_audioFormat = 0;
};

// Null when no AAC encoder can be opened (logged).
std::unique_ptr<AacEncoderContext> createAacEncoder();
