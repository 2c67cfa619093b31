// An attribute of the Primitive type "PdfPageOrder":
// an EktPdfPageOrder written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfPageOrder.h"

class CktPdfPageOrderAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfPageOrderAttribute, EktPdfPageOrder)
};
