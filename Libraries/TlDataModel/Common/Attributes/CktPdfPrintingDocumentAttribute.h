// An attribute of the Primitive type "PdfPrintingDocument":
// an EktPdfPrintingDocument written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfPrintingDocument.h"

class CktPdfPrintingDocumentAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfPrintingDocumentAttribute, EktPdfPrintingDocument)
};
