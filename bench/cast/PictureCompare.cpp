/*
 * Measures how far a decoded picture is from the scene it should show. The scene is converted and
 * scaled into a reference frame of the decoded size, squared differences are summed plane by
 * plane, and the sums become decibels. The reference frame is kept between calls while the size
 * stays the same; the scaler is built anew for each call.
 */
#include "PictureCompare.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixfmt.h>
}

#include <cmath>

namespace {
double squaredError(const uint8_t *a, int strideA, const uint8_t *b, int strideB, int width, int height)
{
    double sum = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t *rowA = a + y * strideA;
        const uint8_t *rowB = b + y * strideB;
        // Integer sums stay exact: a 1920-wide row adds at most 1920 * 65025 = 124,848,000. Whole
        // rows then go into the double.
        int64_t rowSum = 0;
        for (int x = 0; x < width; ++x) {
            const int d = int(rowA[x]) - int(rowB[x]);
            rowSum += d * d;
        }
        sum += double(rowSum);
    }
    return sum;
}

double psnr(double squared, double samples)
{
    const double mse = squared / samples;
    // Equal pictures have an error of 0, which would divide by zero, so they get 99 dB. An error
    // of 65.025 gives 10 * log10(1000) = 30 dB.
    return mse <= 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}
}

PictureQuality PictureCompare::compare(const QImage &scene, const AVFrame &decoded)
{
    const int width = decoded.width;
    const int height = decoded.height;
    if (!m_reference || m_reference->width != width || m_reference->height != height) {
        m_reference.reset(av_frame_alloc());
        m_reference->format = AV_PIX_FMT_YUV420P;
        m_reference->width = width;
        m_reference->height = height;
        av_frame_get_buffer(m_reference.get(), 32);
    }
    m_scaler.reset(sws_getContext(scene.width(), scene.height(), AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                                  SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr));
    const int space = decoded.colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    const int fullRange = decoded.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    // The source range is 1 because the scene's RGB uses the full 0 to 255; 1 << 16 is a factor of
    // 1.0 in 16.16 fixed point, for contrast and saturation.
    sws_setColorspaceDetails(m_scaler.get(), sws_getCoefficients(space), 1, sws_getCoefficients(space), fullRange, 0,
                             1 << 16, 1 << 16);
    const uint8_t *source[1] = {scene.constBits()};
    const int sourceStride[1] = {int(scene.bytesPerLine())};
    sws_scale(m_scaler.get(), source, sourceStride, 0, scene.height(), m_reference->data, m_reference->linesize);

    const double y = squaredError(decoded.data[0], decoded.linesize[0], m_reference->data[0],
                                  m_reference->linesize[0], width, height);
    // Rounded up, as 4:2:0 planes are for odd sizes: a width of 1919 has 960 chroma samples.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const double u = squaredError(decoded.data[1], decoded.linesize[1], m_reference->data[1],
                                  m_reference->linesize[1], chromaWidth, chromaHeight);
    const double v = squaredError(decoded.data[2], decoded.linesize[2], m_reference->data[2],
                                  m_reference->linesize[2], chromaWidth, chromaHeight);
    const double lumaSamples = double(width) * height;
    const double chromaSamples = double(chromaWidth) * chromaHeight;
    return {psnr(y, lumaSamples), psnr(y + u + v, lumaSamples + 2 * chromaSamples)};
}
