// An attribute of the Primitive type "PdfUnits":
// an EktPdfUnits written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfUnits.h"

class CktPdfUnitsAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfUnitsAttribute, EktPdfUnits)
};
