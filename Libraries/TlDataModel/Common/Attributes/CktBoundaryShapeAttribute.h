// An attribute of the Primitive type "BoundaryShape":
// an EktBoundaryShape written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktBoundaryShape.h"

class CktBoundaryShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktBoundaryShapeAttribute, EktBoundaryShape)
};
