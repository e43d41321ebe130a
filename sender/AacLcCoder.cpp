// AAC-LC through FFmpeg's own "aac" encoder (built with CORVANE_AAC_ELD off, for a build
// that is redistributed): 1024-sample frames, planar float samples.
#include "AacFrameCoder.h"

#include "FFmpegHandles.h"
#include "FFmpegLog.h"
#include "QsLog.h"

namespace {

constexpr int kAudioFormatAacLc44100Stereo = 4194304;

// Holds one encoder context plus a frame and a packet that are reused for each call. The other
// methods dereference m_codec unchecked, so they may be called only after open has succeeded.
class AacLcCoder : public AacFrameCoder {
public:
    bool open(int sampleRate, int channels, int bitRate)
    {
        const AVCodec *codec = avcodec_find_encoder_by_name("aac");
        if (!codec)
            return false;
        m_codec.reset(avcodec_alloc_context3(codec));
        if (!m_codec)
            return false;
        m_codec->bit_rate = bitRate;
        m_codec->sample_rate = sampleRate;
        av_channel_layout_default(&m_codec->ch_layout, channels);
        m_codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_codec->profile = FF_PROFILE_AAC_LOW;
        // Asks for the decoder configuration in extradata, where decoderConfig finds it, instead
        // of in the stream.
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int opened = avcodec_open2(m_codec.get(), codec, nullptr);
        if (opened < 0) {
            QLOG_ERROR() << "Opening FFmpeg's AAC encoder failed:" << ffmpegErrorText(opened);
            return false;
        }
        m_frame.reset(av_frame_alloc());
        m_packet.reset(av_packet_alloc());
        // frame_size is filled in by avcodec_open2, so it can be checked and used only from here
        // on.
        if (!m_frame || !m_packet || m_codec->frame_size <= 0)
            return false;
        // av_frame_get_buffer sizes the planes from the sample count, format and channel layout,
        // so these must be set before it runs.
        m_frame->nb_samples = m_codec->frame_size;
        m_frame->format = m_codec->sample_fmt;
        m_frame->sample_rate = sampleRate;
        av_channel_layout_copy(&m_frame->ch_layout, &m_codec->ch_layout);
        m_channels = channels;
        return av_frame_get_buffer(m_frame.get(), 0) >= 0;
    }

    int frameSamples() const override { return m_codec->frame_size; }

    QByteArray decoderConfig() const override
    {
        if (!m_codec->extradata)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char *>(m_codec->extradata), m_codec->extradata_size);
    }

    void encodeFrame(const int16_t *samples, QByteArray &output) override
    {
        // The encoder may still hold a reference to the buffers of the previous frame; in that
        // case this gives the frame new ones before they are overwritten.
        if (av_frame_make_writable(m_frame.get()) < 0)
            return;
        const int count = frameSamples();
        for (int channel = 0; channel < m_channels; ++channel) {
            float *plane = reinterpret_cast<float *>(m_frame->data[channel]);
            // Splits the interleaved samples into one plane per channel and scales them to -1.0 up
            // to just under 1.0. In stereo, i = 3 of channel 1 reads samples[7]; a value of 16384
            // becomes 0.5.
            for (int i = 0; i < count; ++i)
                plane[i] = float(samples[i * m_channels + channel]) / 32768.0f;
        }
        // Timestamps count samples per channel: 0, 1024, 2048 with 1024-sample frames. The counter
        // advances even if the encoder then refuses the frame.
        m_frame->pts = m_nextPts;
        m_nextPts += count;
        if (avcodec_send_frame(m_codec.get(), m_frame.get()) < 0)
            return;
        // One frame may yield no packet or several. The loop ends at the first negative result,
        // which is also how the encoder says that it needs more input. The bytes are copied to
        // output before the packet is released for reuse.
        while (avcodec_receive_packet(m_codec.get(), m_packet.get()) >= 0) {
            output.append(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
            av_packet_unref(m_packet.get());
        }
    }

private:
    AVCodecContextPtr m_codec;
    AVFramePtr m_frame;
    AVPacketPtr m_packet;
    int m_channels = 0;
    int64_t m_nextPts = 0;
};

} // namespace

int aacCoderAudioFormat()
{
    return kAudioFormatAacLc44100Stereo;
}

std::unique_ptr<AacFrameCoder> openAacFrameCoder(int sampleRate, int channels, int bitRate)
{
    auto coder = std::make_unique<AacLcCoder>();
    if (!coder->open(sampleRate, channels, bitRate))
        return nullptr;
    QLOG_INFO() << "AAC-LC encoder (FFmpeg) frame size" << coder->frameSamples();
    return coder;
}
