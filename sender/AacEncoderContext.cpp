#include "AacEncoderContext.h"

#include "AudioVolume.h"
#include "FFmpegLog.h"
#include "QsLog.h"
#include "Settings.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cstring>

namespace {

const char *const kEldEncoder = "libfdk_aac";
const char *const kLcEncoder = "aac";
constexpr int kBitRate = 192000;
constexpr int kEldFrameSamples = 480;

} // namespace

int AacEncoderContext::availableAudioFormat()
{
    return avcodec_find_encoder_by_name(kEldEncoder) ? kAudioFormatAacEld : kAudioFormatAacLc44100Stereo;
}

std::unique_ptr<AacEncoderContext> createAacEncoder()
{
    routeFFmpegLogToOurLog();
    std::unique_ptr<AacEncoderContext> context(new AacEncoderContext);
    if (context->open(kEldEncoder, FF_PROFILE_AAC_ELD, kEldFrameSamples)) {
        context->m_audioFormat = AacEncoderContext::kAudioFormatAacEld;
        return context;
    }
    QLOG_WARN() << "AAC-ELD encoder \"libfdk_aac\" not available; sending AAC-LC from FFmpeg's \"aac\" encoder";
    context.reset(new AacEncoderContext);
    if (context->open(kLcEncoder, FF_PROFILE_AAC_LOW, 0)) {
        context->m_audioFormat = AacEncoderContext::kAudioFormatAacLc44100Stereo;
        return context;
    }
    QLOG_ERROR() << "No AAC encoder could be opened; sound is not sent";
    return nullptr;
}

bool AacEncoderContext::open(const char *encoderName, int profile, int frameSamples)
{
    const AVCodec *codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec || codec->id != AV_CODEC_ID_AAC) {
        QLOG_DEBUG() << "AAC encoder" << encoderName << "not found";
        return false;
    }
    m_codec.reset(avcodec_alloc_context3(codec));
    if (!m_codec)
        return false;
    // libfdk_aac takes interleaved 16-bit samples, FFmpeg's own encoder planar floats.
    const AVSampleFormat format = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    m_codec->bit_rate = kBitRate;
    m_codec->sample_rate = kSampleRate;
    av_channel_layout_default(&m_codec->ch_layout, kChannels);
    m_codec->sample_fmt = format;
    if (frameSamples > 0)
        m_codec->frame_size = frameSamples;
    m_codec->profile = profile;
    m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(m_codec.get(), codec, nullptr);
    if (opened < 0) {
        QLOG_WARN() << "Opening AAC encoder" << encoderName << "failed:" << ffmpegErrorText(opened);
        return false;
    }
    if (m_codec->frame_size <= 0) {
        QLOG_WARN() << "AAC encoder" << encoderName << "reports no frame size";
        return false;
    }
    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!m_frame || !m_packet)
        return false;
    m_frame->nb_samples = m_codec->frame_size;
    m_frame->format = m_codec->sample_fmt;
    m_frame->sample_rate = kSampleRate;
    av_channel_layout_copy(&m_frame->ch_layout, &m_codec->ch_layout);
    if (av_frame_get_buffer(m_frame.get(), 0) < 0)
        return false;
    m_fifo.reserve(2 * frameBytes());
    QLOG_INFO() << "AAC encoder" << encoderName << "frame size" << m_codec->frame_size;
    return true;
}

int AacEncoderContext::frameSamples() const
{
    return m_codec ? m_codec->frame_size : 0;
}

QByteArray AacEncoderContext::decoderConfig() const
{
    if (!m_codec || !m_codec->extradata)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(m_codec->extradata), m_codec->extradata_size);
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
    const int inputFrames = bytes / (inputChannels * int(sizeof(float)));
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
    while (m_fifo.size() - taken >= frameSize) {
        QByteArray frame = m_fifo.mid(taken, frameSize);
        taken += frameSize;
        int16_t *samples = reinterpret_cast<int16_t *>(frame.data());
        applyVolume(samples, frameSamples() * kChannels, readSettingVolume());
        fillFrame(samples);
        encodeFrame(output);
    }
    m_fifo.remove(0, taken);
    return converted;
}

void AacEncoderContext::fillFrame(const int16_t *samples)
{
    av_frame_make_writable(m_frame.get());
    const int count = frameSamples();
    if (m_codec->sample_fmt == AV_SAMPLE_FMT_S16) {
        std::memcpy(m_frame->data[0], samples, size_t(count) * kChannels * 2);
        return;
    }
    // Planar float: one plane per channel.
    for (int channel = 0; channel < kChannels; ++channel) {
        float *plane = reinterpret_cast<float *>(m_frame->data[channel]);
        for (int i = 0; i < count; ++i)
            plane[i] = float(samples[i * kChannels + channel]) / 32768.0f;
    }
}

void AacEncoderContext::encodeFrame(QByteArray &output)
{
    m_frame->pts = m_nextPts;
    m_nextPts += frameSamples();
    if (avcodec_send_frame(m_codec.get(), m_frame.get()) < 0)
        return;
    while (avcodec_receive_packet(m_codec.get(), m_packet.get()) >= 0) {
        output.append(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        av_packet_unref(m_packet.get());
    }
}
