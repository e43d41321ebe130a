// AAC-ELD through libfdk-aac (built with CORVANE_AAC_ELD on): 480-sample frames, raw
// access units, no SBR.
#include "AacFrameCoder.h"

#include "QsLog.h"

#include <fdk-aac/aacenc_lib.h>

namespace {

constexpr int kAudioFormatAacEld = 16777216;
constexpr int kFrameSamples = 480;

// Wraps one libfdk-aac encoder handle. openAacFrameCoder hands the object out only after open has
// succeeded, so the other methods count on m_encoder, m_channels and m_out being set.
class AacEldCoder : public AacFrameCoder {
public:
    ~AacEldCoder() override
    {
        // Also reached when open fails after the handle exists, such as on a refused parameter:
        // openAacFrameCoder then drops the coder and the handle is released here.
        if (m_encoder)
            aacEncClose(&m_encoder);
    }

    bool open(int sampleRate, int channels, int bitRate)
    {
        if (aacEncOpen(&m_encoder, 0, UINT(channels)) != AACENC_OK) {
            // Keeps the destructor from closing a handle that was never opened.
            m_encoder = nullptr;
            return false;
        }
        const struct {
            AACENC_PARAM param;
            UINT value;
        } settings[] = {
            { AACENC_AOT, AOT_ER_AAC_ELD },
            { AACENC_SAMPLERATE, UINT(sampleRate) },
            { AACENC_CHANNELMODE, UINT(channels == 2 ? MODE_2 : MODE_1) },
            { AACENC_CHANNELORDER, 1 }, // interleaved left, right
            { AACENC_BITRATE, UINT(bitRate) },
            { AACENC_GRANULE_LENGTH, kFrameSamples },
            { AACENC_SBR_MODE, 0 },
            { AACENC_TRANSMUX, TT_MP4_RAW },
        };
        for (const auto &setting : settings) {
            const AACENC_ERROR error = aacEncoder_SetParam(m_encoder, setting.param, setting.value);
            if (error != AACENC_OK) {
                QLOG_ERROR() << "AAC-ELD encoder refuses parameter" << Qt::hex << int(setting.param) << "value"
                             << Qt::dec << setting.value << "error" << Qt::hex << int(error);
                return false;
            }
        }
        AACENC_InfoStruct info = {};
        // A call with null buffers encodes nothing; it makes the library apply the parameters set
        // above, so that aacEncInfo can report the resulting values. The frame length is compared
        // because encodeFrame feeds exactly 480 samples per channel each time.
        if (aacEncEncode(m_encoder, nullptr, nullptr, nullptr, nullptr) != AACENC_OK
            || aacEncInfo(m_encoder, &info) != AACENC_OK || info.frameLength != kFrameSamples) {
            QLOG_ERROR() << "AAC-ELD encoder cannot start with" << sampleRate << "Hz," << channels << "channels";
            return false;
        }
        m_channels = channels;
        // info is a local structure, so the configuration bytes are copied out of it for
        // decoderConfig.
        m_config = QByteArray(reinterpret_cast<const char *>(info.confBuf), int(info.confSize));
        // Sized once to the largest output the library announces, so encodeFrame can reuse it for
        // each frame.
        m_out.resize(int(info.maxOutBufBytes));
        return true;
    }

    int frameSamples() const override { return kFrameSamples; }
    QByteArray decoderConfig() const override { return m_config; }

    void encodeFrame(const int16_t *samples, QByteArray &output) override
    {
        void *inBuffer = const_cast<int16_t *>(samples);
        INT inId = IN_AUDIO_DATA;
        // Sizes here are in bytes, while numInSamples below counts samples over all channels:
        // stereo gives 480 * 2 * 2 = 1920 bytes and 480 * 2 = 960 samples.
        INT inSize = kFrameSamples * m_channels * INT(sizeof(int16_t));
        INT inElementSize = sizeof(int16_t);
        AACENC_BufDesc in = { 1, &inBuffer, &inId, &inSize, &inElementSize };

        void *outBuffer = m_out.data();
        INT outId = OUT_BITSTREAM_DATA;
        INT outSize = m_out.size();
        INT outElementSize = 1;
        AACENC_BufDesc out = { 1, &outBuffer, &outId, &outSize, &outElementSize };

        AACENC_InArgs inArgs = {};
        inArgs.numInSamples = kFrameSamples * m_channels;
        AACENC_OutArgs outArgs = {};
        const AACENC_ERROR error = aacEncEncode(m_encoder, &in, &out, &inArgs, &outArgs);
        if (error != AACENC_OK) {
            // The frame is dropped and output stays as it was; the caller gets no error.
            QLOG_WARN() << "AAC-ELD encoder error" << Qt::hex << int(error);
            return;
        }
        if (outArgs.numOutBytes > 0)
            output.append(m_out.constData(), outArgs.numOutBytes);
    }

private:
    HANDLE_AACENCODER m_encoder = nullptr;
    int m_channels = 0;
    QByteArray m_config;
    QByteArray m_out;
};

} // namespace

int aacCoderAudioFormat()
{
    return kAudioFormatAacEld;
}

std::unique_ptr<AacFrameCoder> openAacFrameCoder(int sampleRate, int channels, int bitRate)
{
    auto coder = std::make_unique<AacEldCoder>();
    if (!coder->open(sampleRate, channels, bitRate))
        return nullptr;
    QLOG_INFO() << "AAC-ELD encoder (libfdk-aac) frame size" << kFrameSamples;
    return coder;
}
