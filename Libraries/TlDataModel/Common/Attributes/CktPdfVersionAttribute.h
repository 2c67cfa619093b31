// An attribute of the Primitive type "PdfVersion":
// an EktPdfVersion written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfVersion.h"

class CktPdfVersionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfVersionAttribute, EktPdfVersion)
};
