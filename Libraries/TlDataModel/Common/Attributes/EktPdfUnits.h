// The values of the Primitive type "PdfUnits";
// CktPdfUnitsAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfUnits : int32_t {
    kPdfUnitsInches = 1,
    kPdfUnitsMilimeter = 2,
    kPdfUnitsPoints = 3
};
