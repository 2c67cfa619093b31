// An attribute of the Primitive type "ImageType":
// an EktImageType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktImageType.h"

class CktImageTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktImageTypeAttribute, EktImageType)
};
