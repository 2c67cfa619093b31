// The values of the Primitive type "PdfPagePerSheet";
// CktPdfPagePerSheetAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfPagePerSheet : int32_t {
    kPdfPagePerSheet1 = 1,
    kPdfPagePerSheet2 = 2,
    kPdfPagePerSheet4 = 3,
    kPdfPagePerSheet6 = 4,
    kPdfPagePerSheet8 = 5,
    kPdfPagePerSheet9 = 6,
    kPdfPagePerSheet16 = 7
};
