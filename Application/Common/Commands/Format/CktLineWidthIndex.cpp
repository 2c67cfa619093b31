/*
 * Converts between widths and table positions; a width between two entries rounds up, so 2.0 gives
 * index 3, which converts back to 2.25.
 */
#include "CktLineWidthIndex.h"

namespace CktLineWidthIndexSupport {

// Must stay in ascending order, because FromWidth stops at the first entry that is large enough.
const float Widths[CktLineWidthIndex::kCount] = {0.5f, 1.0f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f, 8.0f, 12.0f};

}  // namespace CktLineWidthIndexSupport

int32_t CktLineWidthIndex::FromWidth(float width)
{
    for (int32_t index = 0; index < kCount; ++index)
        if (CktLineWidthIndexSupport::Widths[index] >= width)
            return index;
    return kNoIndex;
}

// An index outside the table, kNoIndex included, gives 0.0.
float CktLineWidthIndex::ToWidth(int32_t index)
{
    return IsValid(index) ? CktLineWidthIndexSupport::Widths[index] : 0.0f;
}
