// The values of the Primitive type "PdfChangesAllowed";
// CktPdfChangesAllowedAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPdfChangesAllowed : int32_t {
    kPdfChangesAllowedNone = 1,
    kPdfChangesAllowedOnlyDocumentAssembly = 2,
    kPdfChangesAllowedOnlyFormField = 3,
    kPdfChangesAllowedCommentAuthoring = 4,
    kPdfChangesAllowedGeneralEditing = 5
};
