// An attribute of the Primitive type "NegativeNumberRepresentation":
// an EktNegativeNumberRepresentation written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktNegativeNumberRepresentation.h"

class CktNegativeNumberRepresentationAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktNegativeNumberRepresentationAttribute,
                                 EktNegativeNumberRepresentation)
};
