// An attribute of the Primitive type "ImageTileOption":
// an EktImageTileOption written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktImageTileOption.h"

class CktImageTileOptionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktImageTileOptionAttribute, EktImageTileOption)
};
