#pragma once

#include "FFmpegHandles.h"

#include <QByteArray>
#include <QVector>

// Test helper: decodes AAC packets (one per datagram) with FFmpeg's decoder and measures
// the tone in the left channel.
class AacToneProbe {
public:
    explicit AacToneProbe(const QByteArray &decoderConfig);

    bool isOpen() const { return m_codec != nullptr; }
    // False when FFmpeg rejects the packet.
    bool decode(const QByteArray &packet);
    const QVector<float> &samples() const { return m_samples; }

    // Ignoring the first skipSamples (encoder start-up), RMS in dBFS and the frequency
    // estimated from zero crossings, over count samples (all that follow when negative).
    double levelDb(int skipSamples, int count = -1) const;
    double frequencyHz(int skipSamples, int sampleRate, int count = -1) const;

    // AudioSpecificConfig of AAC-LC 44.1 kHz stereo.
    static QByteArray lcStereo44100Config();

private:
    AVCodecContextPtr m_codec;
    AVFramePtr m_frame;
    AVPacketPtr m_packet;
    QVector<float> m_samples;
};

// Interleaved float PCM of a sine tone.
QByteArray makeToneFloat(double frequencyHz, double amplitude, int sampleRate, int channels, int frames,
                         int startFrame = 0);
