// An attribute of the Primitive type "PointShape":
// an EktPointShapeType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPointShapeType.h"

class CktPointShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPointShapeAttribute, EktPointShapeType)
};
