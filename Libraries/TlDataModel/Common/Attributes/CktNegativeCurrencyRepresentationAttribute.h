// An attribute of the Primitive type "NegativeCurrencyRepresentation":
// an EktNegativeCurrencyRepresentation written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktNegativeCurrencyRepresentation.h"

class CktNegativeCurrencyRepresentationAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktNegativeCurrencyRepresentationAttribute,
                                 EktNegativeCurrencyRepresentation)
};
