// The values of the Primitive type "PdfEncryptionLevel";
// CktPdfEncryptionLevelAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfEncryptionLevel : int32_t {
    kPdfEncryptionLevel40Bit = 1,
    kPdfEncryptionLevel128Bit = 2
};
