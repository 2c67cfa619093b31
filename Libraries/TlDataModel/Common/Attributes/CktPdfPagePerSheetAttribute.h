// An attribute of the Primitive type "PdfPagePerSheet":
// an EktPdfPagePerSheet written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfPagePerSheet.h"

class CktPdfPagePerSheetAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfPagePerSheetAttribute, EktPdfPagePerSheet)
};
