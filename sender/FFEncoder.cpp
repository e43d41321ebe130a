/*
 * Scales BGRA pictures to planar YUV and codes them with libx264, one picture in and at most one
 * packet out. init() fixes the sizes, opens the codec, then makes the packet and the converter;
 * m_open tells createPicture() and the coding calls whether all of that succeeded. encode() goes
 * through the same two steps that a caller can run itself. preparePicture() works with the
 * converter, encodePicture() with the context, packet and time stamp, so on different pictures the
 * two steps share no changing members.
 */
#include "FFEncoder.h"

#include "EncoderSizing.h"
#include "FFmpegLog.h"
#include "QsLog.h"
#include "X264Context.h"

#include <cstring>

FFEncoder::~FFEncoder()
{
    close();
}

int FFEncoder::init(int sourceWidth, int sourceHeight, int qualityFlag, int frameRate, int maxWidth, int maxHeight)
{
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    const EncodedSize encoded = fitEncodedSize(sourceWidth, sourceHeight, maxWidth, maxHeight);
    m_encodedWidth = makeEven(encoded.width);
    m_encodedHeight = makeEven(encoded.height);
    routeFFmpegLogToOurLog();

    m_open = openCodec(qualityFlag, frameRate);
    if (!m_open) {
        QLOG_ERROR() << "FFEncoder::init: libx264 cannot encode" << m_encodedWidth << "x" << m_encodedHeight;
        return 0;
    }
    m_packet.reset(av_packet_alloc());
    m_lastPts = 0;
    if (!m_packet || !m_converter.init(sourceWidth, sourceHeight, m_encodedWidth, m_encodedHeight)) {
        QLOG_ERROR() << "FFEncoder::init: no packet or scaler for" << sourceWidth << "x" << sourceHeight;
        // Coding calls now do nothing; what was already made stays allocated until close().
        m_open = false;
    }
    return 0;
}

bool FFEncoder::openCodec(int qualityFlag, int frameRate)
{
    if (m_encodedWidth <= 0 || m_encodedHeight <= 0)
        return false;
    const bool quality = qualityFlag != 0;
    X264ContextSettings settings;
    settings.width = m_encodedWidth;
    settings.height = m_encodedHeight;
    // Held to 1..20, which also keeps the key picture distance below within an int: at most 20 *
    // 43200 = 864000 frames.
    settings.frameRate = qMax(1, qMin(frameRate, kMaxFrameRate));
    // A key picture only every twelve hours of frames: the stream starts with one and the
    // receiver asks for nothing else.
    settings.gopSize = settings.frameRate * 43200;
    // Chosen from the source size, not the encoded one, so shrinking the picture does not lower
    // the rate.
    settings.bitRate = encoderBitRate(m_sourceWidth, m_sourceHeight);
    settings.maxRateFactor = quality ? 1.0 : 0.7;
    settings.bufferSizeFactor = quality ? 1.0 : 0.5;
    settings.qcompress = quality ? 1.0f : 0.5f;
    settings.qblur = 0.5f;
    m_context = openX264Context(settings, "FFEncoder::init");
    return m_context != nullptr;
}

int FFEncoder::getHeader(unsigned char *buffer, int capacity, int *length)
{
    if (!buffer || !length)
        return 0;
    *length = 0;
    if (!m_context || !m_context->extradata)
        return 0;
    const int size = m_context->extradata_size;
    // Refused whole rather than cut, as a partial configuration would be useless to a decoder;
    // *length is already 0.
    if (size > capacity) {
        QLOG_ERROR() << "FFEncoder::getHeader: configuration of" << size << "bytes exceeds" << capacity;
        return -1;
    }
    std::memcpy(buffer, m_context->extradata, size_t(size));
    *length = size;
    return 0;
}

namespace {

struct YuvPicture : EncoderPicture {
    AVFramePtr frame;
};

} // namespace

std::unique_ptr<EncoderPicture> FFEncoder::createPicture()
{
    // The result is never null: on failure it merely lacks a frame, which the two coding steps
    // check for.
    auto picture = std::make_unique<YuvPicture>();
    if (!m_open)
        return picture;
    picture->frame.reset(av_frame_alloc());
    if (!picture->frame)
        return picture;
    picture->frame->format = AV_PIX_FMT_YUV420P;
    picture->frame->width = m_encodedWidth;
    picture->frame->height = m_encodedHeight;
    if (av_frame_get_buffer(picture->frame.get(), 0) < 0) {
        QLOG_ERROR() << "FFEncoder: no picture of" << m_encodedWidth << "x" << m_encodedHeight;
        picture->frame.reset();
    }
    return picture;
}

void FFEncoder::preparePicture(const unsigned char *picture, EncoderPicture *prepared)
{
    // The cast is unchecked, so the picture must come from this class's createPicture().
    AVFrame *frame = static_cast<YuvPicture *>(prepared)->frame.get();
    // Writable unless the coder still holds the frame; then a fresh buffer is taken.
    if (!picture || !frame || av_frame_make_writable(frame) < 0)
        return;
    m_converter.convert(picture, m_sourceWidth * 4, frame);
}

int FFEncoder::encodePicture(EncoderPicture *prepared, unsigned char *output, int capacity, int *outputLength, int)
{
    AVFrame *frame = static_cast<YuvPicture *>(prepared)->frame.get();
    if (!m_open || !frame || !output || !outputLength)
        return 0;
    // Time stamps must rise strictly. Counting up before the send means that a refused frame
    // leaves a gap, never a repeated value.
    frame->pts = ++m_lastPts;
    if (avcodec_send_frame(m_context.get(), frame) < 0)
        return 0;
    if (avcodec_receive_packet(m_context.get(), m_packet.get()) < 0)
        return 0; // held back (or failed): nothing to send this time
    if (m_packet->size > capacity) {
        QLOG_WARN() << QString::asprintf("Frame too large for buffer (size: %d needed: %d)", capacity,
                                         m_packet->size);
    } else {
        std::memcpy(output, m_packet->data, size_t(m_packet->size));
        *outputLength = m_packet->size;
    }
    // Drops the coded data on both paths but keeps the packet object for the next picture.
    av_packet_unref(m_packet.get());
    return 0;
}

int FFEncoder::encode(const unsigned char *picture, unsigned char *output, int capacity, int *outputLength,
                      int keyFrameHint)
{
    if (!m_open || !picture || !output || !outputLength)
        return 0;
    if (!m_picture)
        m_picture = createPicture();
    preparePicture(picture, m_picture.get());
    return encodePicture(m_picture.get(), output, capacity, outputLength, keyFrameHint);
}

int FFEncoder::close()
{
    // Every resource is reset to its empty state, so the destructor may call this again after an
    // explicit close().
    m_converter = Yuv420Converter();
    m_context.reset();
    m_picture.reset();
    m_packet.reset();
    m_open = false;
    return 0;
}
