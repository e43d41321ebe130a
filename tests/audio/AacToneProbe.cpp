#include "AacToneProbe.h"

#include <cmath>
#include <cstring>

AacToneProbe::AacToneProbe(const QByteArray &decoderConfig)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
    AVCodecContextPtr context(avcodec_alloc_context3(codec));
    context->extradata = static_cast<uint8_t *>(av_mallocz(size_t(decoderConfig.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(context->extradata, decoderConfig.constData(), size_t(decoderConfig.size()));
    context->extradata_size = decoderConfig.size();
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return;
    m_codec = std::move(context);
    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
}

bool AacToneProbe::decode(const QByteArray &packet)
{
    if (av_new_packet(m_packet.get(), packet.size()) < 0)
        return false;
    std::memcpy(m_packet->data, packet.constData(), size_t(packet.size()));
    const int sent = avcodec_send_packet(m_codec.get(), m_packet.get());
    av_packet_unref(m_packet.get());
    if (sent < 0)
        return false;
    while (avcodec_receive_frame(m_codec.get(), m_frame.get()) >= 0) {
        const float *left = reinterpret_cast<const float *>(m_frame->data[0]);
        for (int i = 0; i < m_frame->nb_samples; ++i)
            m_samples.append(left[i]);
    }
    return true;
}

namespace {

int endOf(const QVector<float> &samples, int skipSamples, int count)
{
    return count < 0 ? samples.size() : qMin(samples.size(), skipSamples + count);
}

} // namespace

double AacToneProbe::levelDb(int skipSamples, int count) const
{
    const int end = endOf(m_samples, skipSamples, count);
    double sum = 0;
    int counted = 0;
    for (int i = skipSamples; i < end; ++i, ++counted)
        sum += double(m_samples[i]) * double(m_samples[i]);
    if (counted == 0 || sum <= 0)
        return -200;
    return 10 * std::log10(sum / counted);
}

double AacToneProbe::frequencyHz(int skipSamples, int sampleRate, int count) const
{
    const int end = endOf(m_samples, skipSamples, count);
    int crossings = 0;
    for (int i = skipSamples + 1; i < end; ++i) {
        if ((m_samples[i - 1] < 0) != (m_samples[i] < 0))
            ++crossings;
    }
    const int counted = end - skipSamples;
    return counted > 0 ? crossings * 0.5 * sampleRate / counted : 0;
}

QByteArray AacToneProbe::lcStereo44100Config()
{
    return QByteArray("\x12\x10", 2);
}

QByteArray makeToneFloat(double frequencyHz, double amplitude, int sampleRate, int channels, int frames,
                         int startFrame)
{
    QByteArray bytes(frames * channels * int(sizeof(float)), '\0');
    float *out = reinterpret_cast<float *>(bytes.data());
    for (int i = 0; i < frames; ++i) {
        const float value = float(amplitude * std::sin(2 * M_PI * frequencyHz * (startFrame + i) / sampleRate));
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = value;
    }
    return bytes;
}
