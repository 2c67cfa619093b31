// An attribute of the Primitive type "PageOrientation":
// an EktPageOrientation written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPageOrientation.h"

class CktPageOrientationAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPageOrientationAttribute, EktPageOrientation)
};
