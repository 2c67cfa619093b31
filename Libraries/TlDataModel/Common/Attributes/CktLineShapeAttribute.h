// An attribute of the Primitive type "LineShape":
// an EktLineShape written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktLineShape.h"

class CktLineShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktLineShapeAttribute, EktLineShape)
};
