/*
 * Cuts an H.264 byte stream into access units by finding the start codes and then grouping the NAL
 * units between them. Bytes before the first start code belong to no unit, and a stream without
 * one gives an empty list.
 */
#include "AccessUnits.h"

namespace {
struct NalStart {
    size_t startCode; // offset of the 00 00 01 (or 00 00 00 01)
    size_t payload; // offset of the NAL header byte
};

std::vector<NalStart> findNals(const uint8_t *data, size_t length)
{
    std::vector<NalStart> nals;
    size_t i = 0;
    while (i + 3 <= length) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            // A zero just before the three-byte code belongs to the four-byte form, so the unit
            // starts one byte earlier.
            const size_t start = (i > 0 && data[i - 1] == 0) ? i - 1 : i;
            nals.push_back({start, i + 3});
            i += 3;
        } else {
            ++i;
        }
    }
    return nals;
}

bool isSlice(int type)
{
    return type == 1 || type == 5;
}
}

std::vector<AccessUnitSpan> splitAccessUnits(const uint8_t *data, size_t length)
{
    std::vector<AccessUnitSpan> units;
    const std::vector<NalStart> nals = findNals(data, length);
    bool unitHasSlice = false;
    bool unitOpen = false;
    for (const NalStart &nal : nals) {
        if (nal.payload >= length)
            break;
        const int type = data[nal.payload] & 0x1F;
        // Parameter sets, SEI and delimiters open a new unit only after a slice: SPS, PPS, IDR
        // slice, SPS splits before the second SPS. For a slice the top bit decides, since
        // Exp-Golomb writes 0 as a single 1 bit; further slices of the same picture stay in the
        // unit.
        bool startsUnit = false;
        if (type == 9 || type == 7 || type == 8 || type == 6)
            startsUnit = unitHasSlice;
        else if (isSlice(type) && nal.payload + 1 < length)
            startsUnit = unitHasSlice && (data[nal.payload + 1] & 0x80); // first_mb_in_slice == 0
        if (!unitOpen) {
            // The end is provisional: the next unit's start replaces it, and the last unit keeps
            // the end of the data.
            units.push_back({nal.startCode, length});
            unitOpen = true;
        } else if (startsUnit) {
            units.back().end = nal.startCode;
            units.push_back({nal.startCode, length});
            unitHasSlice = false;
        }
        if (isSlice(type))
            unitHasSlice = true;
    }
    return units;
}
