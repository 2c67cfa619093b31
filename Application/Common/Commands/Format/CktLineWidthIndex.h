// The line widths the format commands offer, as an index into one table of nine widths in
// points. A width that lies above the table has no index.
#pragma once

#include <cstdint>

class CktLineWidthIndex {
public:
    static constexpr int32_t kCount = 9;
    static constexpr int32_t kNoIndex = -1;

    // The smallest index whose width is not below the width; kNoIndex above 12.0.
    static int32_t FromWidth(float width);
    // The table width of a valid index.
    static float ToWidth(int32_t index);
    static bool IsValid(int32_t index) { return index >= 0 && index < kCount; }
};
