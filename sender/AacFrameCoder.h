#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

// The AAC encoder library under the sound sender: frames of interleaved 16-bit samples at
// the sender's rate and channel count in, one access unit out per frame. A build has one,
// chosen when it is configured (CORVANE_AAC_ELD): AAC-ELD from libfdk-aac, or AAC-LC from
// FFmpeg for a build that is redistributed.
class AacFrameCoder {
public:
    virtual ~AacFrameCoder() = default;

    virtual int frameSamples() const = 0;
    // The decoder configuration (AudioSpecificConfig), sent out of band.
    virtual QByteArray decoderConfig() const = 0;
    // Encodes frameSamples() samples per channel; appends what comes out (possibly nothing
    // while the encoder fills its delay).
    virtual void encodeFrame(const int16_t *samples, QByteArray &output) = 0;
};

// The "audioFormat" of the audio SETUP for what this build sends.
int aacCoderAudioFormat();
// Null when the library refuses the settings (logged).
std::unique_ptr<AacFrameCoder> openAacFrameCoder(int sampleRate, int channels, int bitRate);
