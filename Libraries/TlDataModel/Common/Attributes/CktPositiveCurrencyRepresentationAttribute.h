// An attribute of the Primitive type "PositiveCurrencyRepresentation":
// an EktPositiveCurrencyRepresentation written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPositiveCurrencyRepresentation.h"

class CktPositiveCurrencyRepresentationAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPositiveCurrencyRepresentationAttribute,
                                 EktPositiveCurrencyRepresentation)
};
