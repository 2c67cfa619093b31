// An attribute of the Primitive type "VerticalTextAlignment":
// an EktVerticalTextAlignment written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktVerticalTextAlignment.h"

class CktVerticalTextAlignmentAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktVerticalTextAlignmentAttribute, EktVerticalTextAlignment)
};
