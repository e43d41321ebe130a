#pragma once

#include "FFmpegHandles.h"
#include "IScreenEncoder.h"
#include "MfxApi.h"
#include "SwsContextHandle.h"

#include <memory>
#include <vector>

class QSVEncoderImpl;

// H.264 through Quick Sync: picture sizing and, when the hardware cannot take the BGRA picture
// as it is, a software conversion to YUV 4:2:0; the media SDK work is QSVEncoderImpl's.
class QSVEncoder : public IScreenEncoder {
public:
    explicit QSVEncoder(const MfxApi &api = quickSyncApi());
    ~QSVEncoder() override;
    QSVEncoder(const QSVEncoder &) = delete;
    QSVEncoder &operator=(const QSVEncoder &) = delete;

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

    bool isDirect() const { return m_direct == 1; }

    static constexpr int HeaderCapacity = 1024;

private:
    std::unique_ptr<QSVEncoderImpl> m_impl;
    AVFramePtr m_picture;
    std::vector<uint8_t> m_pictureBuffer;
    std::vector<unsigned char> m_header;
    int m_headerLength = 0;
    int m_direct = 0;
    SwsContextPtr m_scaler;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_encodedWidth = 0;
    int m_encodedHeight = 0;
};

// Bit rate (bits per second) of the hardware encoder for a source and its encoded size.
int quickSyncBitRate(int sourceWidth, int sourceHeight, int encodedWidth, int encodedHeight, int frameRate);

// Whether this machine has a usable Quick Sync encoder: probed once, kept for the process.
int isQuickSyncUsable();
