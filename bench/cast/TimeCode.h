#pragma once

#include <cstdint>
#include <optional>

// The scene's frame counter, drawn as a stripe of black and white cells along the top
// edge so that a received picture tells which scene tick it shows. 24 bits of tick
// count and an 8-bit check, most significant bit first, one 32x16 cell per bit.
class TimeCode {
public:
    static constexpr int kCellWidth = 32;
    static constexpr int kCellHeight = 16;
    static constexpr int kCells = 32;
    static constexpr int kStripeWidth = kCellWidth * kCells;
    static constexpr uint32_t kTickMask = 0xFFFFFF;

    // Paints the stripe into 32-bit pixels (any byte order: cells are all 0x00 or 0xFF).
    static void paint(uint32_t tick, uint8_t *pixels, int bytesPerLine);
    // Reads it back from a luma plane; empty when the check does not match.
    static std::optional<uint32_t> read(const uint8_t *luma, int lumaStride, int width, int height);

private:
    static uint32_t codeWord(uint32_t tick);
};
