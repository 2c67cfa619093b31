// The values of the Primitive type "PdfPageOrder";
// CktPdfPageOrderAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfPageOrder : int32_t {
    kPdfPageOrderNone = 1,
    kPdfPageOrderLeftToRight = 2,
    kPdfPageOrderRightToLeft = 3,
    kPdfPageOrderAcrossFromLeft = 4,
    kPdfPageOrderDownFromLeft = 5,
    kPdfPageOrderAcrossFromRight = 6,
    kPdfPageOrderDownFromRight = 7
};
