/*
 * Decodes AAC packets and measures the tone in them, so that a test can compare what was sent with
 * what comes out. A build switch selects one of two decoders with the same interface, and the rest
 * of the code does not know which it has. Each decoded packet appends its first channel to one
 * growing sample list, which the level and frequency functions then read over a chosen range. A
 * generator for sine tones supplies matching input.
 */
#include "AacToneProbe.h"

#include <cmath>
#include <cstring>

#if CORVANE_AAC_ELD

#include <fdk-aac/aacdecoder_lib.h>

// libfdk-aac's decoder, fed one raw access unit at a time.
class AacToneProbe::Decoder {
public:
    explicit Decoder(const QByteArray &config)
        : m_handle(aacDecoder_Open(TT_MP4_RAW, 1))
    {
        // The library takes a pointer to writable bytes, so it gets a copy instead of the caller's
        // array.
        QByteArray copy = config;
        UCHAR *buffer = reinterpret_cast<UCHAR *>(copy.data());
        const UINT length = UINT(copy.size());
        m_open = m_handle && aacDecoder_ConfigRaw(m_handle, &buffer, &length) == AAC_DEC_OK;
    }
    ~Decoder()
    {
        // Tests the handle and not m_open, because a decoder whose configuration was refused still
        // has to be closed.
        if (m_handle)
            aacDecoder_Close(m_handle);
    }
    bool isOpen() const { return m_open; }

    bool decode(const QByteArray &packet, QVector<float> &left, QVector<int> &frameSizes)
    {
        QByteArray copy = packet;
        UCHAR *buffer = reinterpret_cast<UCHAR *>(copy.data());
        const UINT size = UINT(copy.size());
        UINT valid = size;
        // Fill lowers valid to the number of bytes it did not take. Anything left means the packet
        // did not fit whole, which counts as failure.
        if (aacDecoder_Fill(m_handle, &buffer, &size, &valid) != AAC_DEC_OK || valid != 0)
            return false;
        // One access unit per datagram as a rule; a datagram that carries two is decoded
        // whole as well.
        for (bool decoded = false;;) {
            INT_PCM pcm[4096];
            const AAC_DECODER_ERROR error = aacDecoder_DecodeFrame(m_handle, pcm, int(sizeof pcm / sizeof pcm[0]), 0);
            // Running out of bits is the normal end of the loop. The packet counts as decoded if
            // at least one frame came out before that.
            if (error == AAC_DEC_NOT_ENOUGH_BITS)
                return decoded;
            const CStreamInfo *info = aacDecoder_GetStreamInfo(m_handle);
            if (error != AAC_DEC_OK || !info || info->numChannels < 1)
                return false;
            // Samples are interleaved, so stepping by the channel count picks the first channel.
            // Dividing by 32768 maps 16-bit values to -1 up to just under 1: 16384 becomes 0.5.
            for (int i = 0; i < info->frameSize; ++i)
                left.append(float(pcm[i * info->numChannels]) / 32768.0f);
            frameSizes.append(info->frameSize);
            decoded = true;
        }
    }

private:
    HANDLE_AACDECODER m_handle;
    bool m_open = false;
};

#else

#include "FFmpegHandles.h"

// FFmpeg's decoder.
class AacToneProbe::Decoder {
public:
    explicit Decoder(const QByteArray &config)
    {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
        AVCodecContextPtr context(avcodec_alloc_context3(codec));
        // FFmpeg releases extradata with its own allocator and may read beyond its end, hence
        // av_mallocz and the zeroed padding. The padding is not part of extradata_size.
        context->extradata = static_cast<uint8_t *>(av_mallocz(size_t(config.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(context->extradata, config.constData(), size_t(config.size()));
        context->extradata_size = config.size();
        // Returning here leaves m_codec null, which is how isOpen() reports the failure.
        if (avcodec_open2(context.get(), codec, nullptr) < 0)
            return;
        m_codec = std::move(context);
        m_frame.reset(av_frame_alloc());
        m_packet.reset(av_packet_alloc());
    }
    bool isOpen() const { return m_codec != nullptr; }

    bool decode(const QByteArray &packet, QVector<float> &left, QVector<int> &frameSizes)
    {
        if (av_new_packet(m_packet.get(), packet.size()) < 0)
            return false;
        std::memcpy(m_packet->data, packet.constData(), size_t(packet.size()));
        const int sent = avcodec_send_packet(m_codec.get(), m_packet.get());
        // Can be released right after sending, since the decoder keeps its own reference to the
        // data it still needs.
        av_packet_unref(m_packet.get());
        if (sent < 0)
            return false;
        // Ends when the decoder wants more input. A packet that yields no frame yet still returns
        // true, unlike in the other decoder.
        while (avcodec_receive_frame(m_codec.get(), m_frame.get()) >= 0) {
            // This decoder delivers planar floats, so the first plane is the first channel alone
            // and needs no stride or scaling.
            const float *samples = reinterpret_cast<const float *>(m_frame->data[0]);
            for (int i = 0; i < m_frame->nb_samples; ++i)
                left.append(samples[i]);
            frameSizes.append(m_frame->nb_samples);
        }
        return true;
    }

private:
    AVCodecContextPtr m_codec;
    AVFramePtr m_frame;
    AVPacketPtr m_packet;
};

#endif

AacToneProbe::AacToneProbe(const QByteArray &decoderConfig)
    : m_decoder(std::make_unique<Decoder>(decoderConfig))
{
}

// Defined here, where Decoder is a complete type, because unique_ptr needs that to delete it.
AacToneProbe::~AacToneProbe() = default;

bool AacToneProbe::isOpen() const
{
    return m_decoder->isOpen();
}

bool AacToneProbe::decode(const QByteArray &packet)
{
    return m_decoder->isOpen() && m_decoder->decode(packet, m_samples, m_frameSizes);
}

namespace {

// A negative count means up to the end. Otherwise the range is cut at the samples present: with
// 1000 samples, skipping 900 and asking for 200 ends at 1000.
int endOf(const QVector<float> &samples, int skipSamples, int count)
{
    return count < 0 ? samples.size() : qMin(samples.size(), skipSamples + count);
}

} // namespace

// Mean power in decibels relative to 1.0: a sine of amplitude 0.5 has a mean square of 0.125,
// which gives about -9 dB. An empty range or pure silence returns -200, as the logarithm of zero
// has no finite value.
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

// Counts sign changes, two per period: 20 crossings in 441 samples at 44100 Hz give 20 * 0.5 *
// 44100 / 441 = 1000 Hz. This suits a single clean tone; skipSamples lets the caller leave out the
// decoder's start. A range with no samples returns 0.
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

// The length is passed explicitly because the last byte is zero and would be lost if the array
// were read as a C string.
QByteArray AacToneProbe::eldStereo44100Config()
{
    // Object type 39 (escaped), 44100 Hz, two channels, 480-sample frames, no resilience
    // tools, no SBR, no extensions.
    return QByteArray("\xf8\xe8\x50\x00", 4);
}

// Follows the same switch as the decoder, so the configuration fits the one that was built in.
QByteArray AacToneProbe::announcedConfig()
{
    return CORVANE_AAC_ELD ? eldStereo44100Config() : lcStereo44100Config();
}

// Writes interleaved floats with the same value in each channel. Passing the number of frames
// already made as startFrame continues the wave without a jump, so a long tone can be built in
// blocks.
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
