// The values of the Primitive type "PdfPrintingDocument";
// CktPdfPrintingDocumentAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfPrintingDocument : int32_t {
    kPdfPrintingDocumentNotAllowed = 1,
    kPdfPrintingDocumentLowResolution = 2,
    kPdfPrintingDocumentFullyAllowed = 3
};
