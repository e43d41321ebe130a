#pragma once

#include "FFmpegHandles.h"
#include "IScreenEncoder.h"
#include "Yuv420Converter.h"

// Software H.264 encoder over libavcodec's "libx264", tuned for the lowest latency: the
// fallback whenever the hardware encoder cannot be used.
class FFEncoder : public IScreenEncoder {
public:
    FFEncoder() = default;
    ~FFEncoder() override;
    FFEncoder(const FFEncoder &) = delete;
    FFEncoder &operator=(const FFEncoder &) = delete;

    // Always 0: an encoder that could not be opened simply gives no output.
    int init(int sourceWidth, int sourceHeight, int qualityFlag, int frameRate, int maxWidth,
             int maxHeight) override;
    int getHeader(unsigned char *buffer, int capacity, int *length) override;
    int encode(const unsigned char *picture, unsigned char *output, int capacity, int *outputLength,
               int keyFrameHint) override;
    int sourceWidth() const override { return m_sourceWidth; }
    int sourceHeight() const override { return m_sourceHeight; }
    int encodedWidth() const override { return m_encodedWidth; }
    int encodedHeight() const override { return m_encodedHeight; }
    int close() override;
    // The ready picture is the coder's own planar YUV 4:2:0 frame of the encoded size.
    std::unique_ptr<EncoderPicture> createPicture() override;
    void preparePicture(const unsigned char *picture, EncoderPicture *prepared) override;
    int encodePicture(EncoderPicture *prepared, unsigned char *output, int capacity, int *outputLength,
                      int keyFrameHint) override;
    // The opened libx264 context (null before init, after close or when it could not open).
    const AVCodecContext *codecContext() const { return m_context.get(); }

    static constexpr int kMaxFrameRate = 20;

private:
    bool openCodec(int qualityFlag, int frameRate);

    AVCodecContextPtr m_context;
    // encode()'s own picture, made at its first call: a caller that prepares its pictures
    // itself never needs it.
    std::unique_ptr<EncoderPicture> m_picture;
    AVPacketPtr m_packet;
    int64_t m_lastPts = 0;
    Yuv420Converter m_converter;
    bool m_open = false;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_encodedWidth = 0;
    int m_encodedHeight = 0;
};
