#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where each H.264 access unit of an Annex B byte stream begins and ends. A new access
// unit starts at an access unit delimiter, SPS, PPS or SEI that follows a slice, and at a
// slice whose first macroblock is 0 (x264's slice threads cut every picture in slices).
struct AccessUnitSpan {
    size_t begin = 0;
    size_t end = 0;
};

std::vector<AccessUnitSpan> splitAccessUnits(const uint8_t *data, size_t length);
