#pragma once

#include <QByteArray>
#include <QVector>

#include <memory>

// Test helper: decodes AAC access units (one per datagram) as a receiver would and measures
// the tone in the left channel. A build that sends AAC-ELD decodes with libfdk-aac's own
// decoder, one that sends AAC-LC with FFmpeg's.
class AacToneProbe {
public:
    explicit AacToneProbe(const QByteArray &decoderConfig);
    ~AacToneProbe();

    bool isOpen() const;
    // False when the decoder rejects the access unit.
    bool decode(const QByteArray &packet);
    const QVector<float> &samples() const { return m_samples; }
    // Samples per channel of each decoded frame, in order.
    const QVector<int> &frameSizes() const { return m_frameSizes; }

    // Ignoring the first skipSamples (encoder start-up), RMS in dBFS and the frequency
    // estimated from zero crossings, over count samples (all that follow when negative).
    double levelDb(int skipSamples, int count = -1) const;
    double frequencyHz(int skipSamples, int sampleRate, int count = -1) const;

    // What a receiver assumes for the announced format: the AudioSpecificConfig of AAC-LC
    // 44.1 kHz stereo (4194304), and of AAC-ELD 44.1 kHz stereo with 480-sample frames
    // (16777216).
    static QByteArray lcStereo44100Config();
    static QByteArray eldStereo44100Config();
    // What this build announces and sends.
    static QByteArray announcedConfig();
    static constexpr int kAnnouncedFormat = CORVANE_AAC_ELD ? 16777216 : 4194304;
    static constexpr int kFrameSamples = CORVANE_AAC_ELD ? 480 : 1024;

private:
    class Decoder;
    std::unique_ptr<Decoder> m_decoder;
    QVector<float> m_samples;
    QVector<int> m_frameSizes;
};

// Interleaved float PCM of a sine tone.
QByteArray makeToneFloat(double frequencyHz, double amplitude, int sampleRate, int channels, int frames,
                         int startFrame = 0);
