/*
 * Supplies the default two-step coding: the picture is copied first, and the copy goes through
 * encode() later.
 */
#include "IScreenEncoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct CopiedPicture : EncoderPicture {
    std::vector<unsigned char> pixels;
};

} // namespace

std::unique_ptr<EncoderPicture> IScreenEncoder::createPicture()
{
    auto picture = std::make_unique<CopiedPicture>();
    // Negative sides count as zero, and widening before the multiplication avoids int overflow.
    picture->pixels.resize(size_t(std::max(0, sourceWidth())) * size_t(std::max(0, sourceHeight())) * 4);
    return picture;
}

void IScreenEncoder::preparePicture(const unsigned char *picture, EncoderPicture *prepared)
{
    // Valid only for pictures from the default createPicture(), so an encoder that overrides that
    // must override both other steps too.
    auto *copy = static_cast<CopiedPicture *>(prepared);
    if (picture && !copy->pixels.empty())
        std::memcpy(copy->pixels.data(), picture, copy->pixels.size());
}

int IScreenEncoder::encodePicture(EncoderPicture *prepared, unsigned char *output, int capacity, int *outputLength,
                                  int keyFrameHint)
{
    auto *copy = static_cast<CopiedPicture *>(prepared);
    if (copy->pixels.empty())
        return 0;
    return encode(copy->pixels.data(), output, capacity, outputLength, keyFrameHint);
}
