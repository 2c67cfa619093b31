// An attribute of the Primitive type "PdfChangesAllowed":
// an EktPdfChangesAllowed written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfChangesAllowed.h"

class CktPdfChangesAllowedAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfChangesAllowedAttribute, EktPdfChangesAllowed)
};
