// An attribute of the Primitive type "PdfResolution":
// an EktPdfResolution written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfResolution.h"

class CktPdfResolutionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfResolutionAttribute, EktPdfResolution)
};
