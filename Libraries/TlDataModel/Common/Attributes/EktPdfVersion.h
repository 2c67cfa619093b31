// The values of the Primitive type "PdfVersion";
// CktPdfVersionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfVersion : int32_t {
    kPdfVersion1_3 = 1,
    kPdfVersion1_4 = 2,
    kPdfVersion1_5 = 3
};
