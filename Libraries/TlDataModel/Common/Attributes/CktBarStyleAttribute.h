// An attribute of the Primitive type "BarStyle":
// an EktBarStyleType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktBarStyleType.h"

class CktBarStyleAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktBarStyleAttribute, EktBarStyleType)
};
