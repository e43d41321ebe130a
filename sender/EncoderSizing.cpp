/*
 * Derives the encoded size and the bit rate from plain arithmetic on the picture sides, keeping no
 * state.
 */
#include "EncoderSizing.h"

#include <algorithm>

EncodedSize fitEncodedSize(int sourceWidth, int sourceHeight, int maxWidth, int maxHeight)
{
    EncodedSize size { sourceWidth, sourceHeight };
    // Only the area counts: 2400 x 800 stays as it is in a 1920 x 1080 box although it is wider.
    if (sourceWidth * sourceHeight <= maxWidth * maxHeight || maxWidth <= 0 || maxHeight <= 0)
        return size;
    // Single precision on purpose: the receivers were tuned against these exact sizes.
    float ratioWidth;
    float ratioHeight;
    if (sourceWidth > sourceHeight) {
        ratioWidth = float(sourceWidth) / float(maxWidth);
        ratioHeight = float(sourceHeight) / float(maxHeight);
    } else {
        ratioWidth = float(sourceWidth) / float(maxHeight);
        ratioHeight = float(sourceHeight) / float(maxWidth);
    }
    // The larger ratio makes both sides fit: 2400 x 1200 gives 1.25 and 1.11, hence 1920 x 960.
    const float scale = std::max(ratioWidth, ratioHeight);
    size.width = int(float(sourceWidth) / scale);
    size.height = int(float(sourceHeight) / scale);
    return size;
}

int encoderBitRate(int sourceWidth, int sourceHeight)
{
    const long long area = (long long)sourceWidth * sourceHeight;
    // For example, 1280 x 720 gets 5068800.
    if (area <= 1296000)
        return int(float(sourceWidth) * 5.5f * float(sourceHeight));
    if (area < 8294400)
        return 5242880;
    return 13631488;
}
