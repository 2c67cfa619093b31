// An attribute of the Primitive type "TextCapitalization":
// an EktTextCapitalization written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTextCapitalization.h"

class CktTextCapitalizationAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTextCapitalizationAttribute, EktTextCapitalization)
};
