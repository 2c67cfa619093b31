// An attribute of the Primitive type "TextAlignment":
// an EktTextAlignment written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTextAlignment.h"

class CktTextAlignmentAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTextAlignmentAttribute, EktTextAlignment)
};
