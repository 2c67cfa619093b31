// State bits an element keeps among its node flags, shared by the files of the element.
#pragma once

#include <cstdint>

namespace CktXmlElementState {

// The element's open marker is in the child list (the last of its markers).
inline constexpr uint32_t HoldsOpenMarkerFlag = 0x80;

}  // namespace CktXmlElementState
