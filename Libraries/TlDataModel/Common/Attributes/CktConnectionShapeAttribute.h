// An attribute of the Primitive type "ConnectionShape":
// an EktConnectionShape written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktConnectionShape.h"

class CktConnectionShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktConnectionShapeAttribute, EktConnectionShape)
};
