/*
 * Turns chunks of float PCM into AAC access units. Each encode call resamples its chunk, appends
 * the result to m_fifo, then cuts whole coder frames from the front, applies the volume and hands
 * them to the coder. Samples short of a frame wait in m_fifo for the next call, and the resampler
 * holds state as well, so chunks must arrive in stream order.
 */
#include "AacEncoderContext.h"

#include "AudioVolume.h"
#include "FFmpegLog.h"
#include "QsLog.h"
#include "Settings.h"

extern "C" {
#include <libavutil/opt.h>
}

std::unique_ptr<AacEncoderContext> createAacEncoder()
{
    routeFFmpegLogToOurLog();
    std::unique_ptr<AacFrameCoder> coder = openAacFrameCoder(
        AacEncoderContext::kSampleRate, AacEncoderContext::kChannels, AacEncoderContext::kBitRate);
    if (!coder) {
        QLOG_ERROR() << "No AAC encoder could be opened; sound is not sent";
        return nullptr;
    }
    // The constructor is private and open to this friend function, which std::make_unique could
    // not use.
    return std::unique_ptr<AacEncoderContext>(new AacEncoderContext(std::move(coder)));
}

AacEncoderContext::AacEncoderContext(std::unique_ptr<AacFrameCoder> coder)
    : m_coder(std::move(coder))
{
    m_fifo.reserve(2 * frameBytes());
}

bool AacEncoderContext::ensureResampler(int inputRate, int inputChannels)
{
    if (m_resampler && inputRate == m_resamplerRate && inputChannels == m_resamplerChannels)
        return true;
    // A new input format would make the old resampler read past the chunk: rebuild it.
    m_resampler.reset();
    AVChannelLayout outLayout;
    AVChannelLayout inLayout;
    av_channel_layout_default(&outLayout, kChannels);
    av_channel_layout_default(&inLayout, inputChannels);
    SwrContext *resampler = nullptr;
    if (swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, kSampleRate, &inLayout, AV_SAMPLE_FMT_FLT,
                            inputRate, 0, nullptr)
        < 0)
        return false;
    // Owned before swr_init, so the failure path below frees it. The options must be set before
    // that call, which builds the filter from them.
    m_resampler.reset(resampler);
    av_opt_set_int(resampler, "filter_size", 16, 0);
    av_opt_set_int(resampler, "phase_shift", 10, 0);
    av_opt_set_int(resampler, "linear_interp", 0, 0);
    av_opt_set_double(resampler, "cutoff", 0.8, 0);
    const int initialised = swr_init(resampler);
    if (initialised < 0) {
        QLOG_ERROR() << "Audio resampler init failed:" << ffmpegErrorText(initialised);
        m_resampler.reset();
        return false;
    }
    // Recorded only after success; a failed attempt leaves m_resampler null, so the next call
    // tries again.
    m_resamplerRate = inputRate;
    m_resamplerChannels = inputChannels;
    return true;
}

int AacEncoderContext::encode(const char *pcm, int bytes, int inputRate, int inputChannels, QByteArray &output)
{
    if (inputChannels < 1 || inputChannels > 2 || inputRate <= 0 || bytes < 0)
        return -1;
    if (!ensureResampler(inputRate, inputChannels))
        return -1;
    // Stereo input of 3840 bytes gives 3840 / (2 * 4) = 480 frames; trailing bytes short of a
    // frame are ignored.
    const int inputFrames = bytes / (inputChannels * int(sizeof(float)));
    // An upper bound that counts samples still held in the resampler; the real number is
    // converted, which may be smaller.
    const int capacity = swr_get_out_samples(m_resampler.get(), inputFrames);
    if (capacity < 0)
        return -1;
    m_resampled.resize(capacity * kChannels * 2);
    uint8_t *out = reinterpret_cast<uint8_t *>(m_resampled.data());
    const uint8_t *in = reinterpret_cast<const uint8_t *>(pcm);
    const int converted = swr_convert(m_resampler.get(), &out, capacity, &in, inputFrames);
    if (converted < 0)
        return -1;
    m_fifo.append(m_resampled.constData(), converted * kChannels * 2);

    const int frameSize = frameBytes();
    int taken = 0;
    // With 1920-byte frames and 5000 bytes queued, two frames go out, taken ends at 3840 and 1160
    // bytes remain. Removing them once after the loop avoids shifting the queue for each frame.
    while (m_fifo.size() - taken >= frameSize) {
        QByteArray frame = m_fifo.mid(taken, frameSize);
        taken += frameSize;
        int16_t *samples = reinterpret_cast<int16_t *>(frame.data());
        applyVolume(samples, frameSamples() * kChannels, readSettingVolume());
        m_coder->encodeFrame(samples, output);
    }
    m_fifo.remove(0, taken);
    return converted;
}
