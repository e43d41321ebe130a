/*
 * Packs a tick and its check byte into a 32-bit word, paints the word as cells, and recovers it
 * from decoded brightness; both directions share checkByte().
 */
#include "TimeCode.h"

#include <cstring>

namespace {
uint8_t checkByte(uint32_t tick)
{
    // For tick 0 the check is 0xA5, so an all-black stripe, which reads as word 0, is refused.
    // Tick 1 gives 0xA4 and the word 0x1A4.
    return static_cast<uint8_t>((tick ^ (tick >> 8) ^ (tick >> 16)) ^ 0xA5);
}
}

uint32_t TimeCode::codeWord(uint32_t tick)
{
    // The tick wraps at 2^24, so 16777216 is painted as 0.
    const uint32_t masked = tick & kTickMask;
    return (masked << 8) | checkByte(masked);
}

void TimeCode::paint(uint32_t tick, uint8_t *pixels, int bytesPerLine)
{
    const uint32_t word = codeWord(tick);
    for (int cell = 0; cell < kCells; ++cell) {
        const bool one = (word >> (kCells - 1 - cell)) & 1u;
        for (int y = 0; y < kCellHeight; ++y)
            std::memset(pixels + y * bytesPerLine + cell * kCellWidth * 4, one ? 0xFF : 0x00, kCellWidth * 4);
    }
}

std::optional<uint32_t> TimeCode::read(const uint8_t *luma, int lumaStride, int width, int height)
{
    if (width < kStripeWidth || height < kCellHeight)
        return std::nullopt;
    uint32_t word = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        // The inner half of each cell: the encoder's ringing stays at the edges.
        unsigned sum = 0;
        unsigned count = 0;
        for (int y = kCellHeight / 4; y < kCellHeight * 3 / 4; ++y) {
            const uint8_t *row = luma + y * lumaStride + cell * kCellWidth;
            for (int x = kCellWidth / 4; x < kCellWidth * 3 / 4; ++x, ++count)
                sum += row[x];
        }
        // Averages 16 x 8 = 128 samples, so single wrong pixels hardly matter; the first cell ends
        // up as the highest bit.
        word = (word << 1) | (sum / count >= 128 ? 1u : 0u);
    }
    const uint32_t tick = word >> 8;
    if (checkByte(tick) != (word & 0xFF))
        return std::nullopt;
    return tick;
}
