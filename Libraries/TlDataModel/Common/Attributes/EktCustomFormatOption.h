// The values of the Primitive type "CustomFormatOption";
// CktCustomFormatOptionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktCustomFormatOption : int32_t {
    kCustomFormatOptionInline = 1,
    kCustomFormatOptionDropdown = 2,
    kCustomFormatOptionPopupDialog = 3
};
