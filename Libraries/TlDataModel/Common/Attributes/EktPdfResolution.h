// The values of the Primitive type "PdfResolution";
// CktPdfResolutionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfResolution : int32_t {
    kPdfResolution72 = 1,
    kPdfResolution96 = 2,
    kPdfResolution100 = 3,
    kPdfResolution150 = 4,
    kPdfResolution200 = 5,
    kPdfResolution300 = 6,
    kPdfResolution400 = 7,
    kPdfResolution600 = 8,
    kPdfResolution1200 = 9,
    kPdfResolution2400 = 10
};
