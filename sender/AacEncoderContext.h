#pragma once

#include "AacFrameCoder.h"
#include "FFmpegHandles.h"

#include <QByteArray>

#include <memory>

// The sound encoder of a mirroring run: float PCM at any rate in, 44100 Hz stereo 16-bit
// after resampling (FFmpeg), the volume setting applied per frame, AAC out: AAC-ELD with
// 480-sample frames (libfdk-aac), or AAC-LC in a build configured without it.
class AacEncoderContext {
public:
    // Values of "audioFormat" in the audio SETUP.
    static constexpr int kAudioFormatAacEld = 16777216;
    static constexpr int kAudioFormatAacLc44100Stereo = 4194304;
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBitRate = 192000;

    // The audio format this build sends.
    static int availableAudioFormat() { return aacCoderAudioFormat(); }

    AacEncoderContext(const AacEncoderContext &) = delete;
    AacEncoderContext &operator=(const AacEncoderContext &) = delete;

    int audioFormat() const { return availableAudioFormat(); }
    int frameSamples() const { return m_coder->frameSamples(); }
    int frameBytes() const { return frameSamples() * kChannels * 2; }
    // The decoder configuration, sent out of band.
    QByteArray decoderConfig() const { return m_coder->decoderConfig(); }

    // Appends the AAC access units of every complete frame to output. pcm holds interleaved
    // 32-bit float samples. Returns the number of resampled frames, negative on error.
    int encode(const char *pcm, int bytes, int inputRate, int inputChannels, QByteArray &output);

private:
    friend std::unique_ptr<AacEncoderContext> createAacEncoder();
    explicit AacEncoderContext(std::unique_ptr<AacFrameCoder> coder);
    bool ensureResampler(int inputRate, int inputChannels);

    std::unique_ptr<AacFrameCoder> m_coder;
    SwrContextPtr m_resampler;
    int m_resamplerRate = 0;
    int m_resamplerChannels = 0;
    QByteArray m_resampled;
    QByteArray m_fifo;
};

// Null when the AAC encoder cannot be opened (logged).
std::unique_ptr<AacEncoderContext> createAacEncoder();
