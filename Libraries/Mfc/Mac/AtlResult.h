// The result codes that the containers throw with AtlThrow.
#pragma once

#include <cstdint>

namespace AtlResult {
inline constexpr int32_t OutOfMemory = static_cast<int32_t>(0x8007000E);
inline constexpr int32_t InvalidArgument = static_cast<int32_t>(0x80070057);
}  // namespace AtlResult
