// An attribute of the Primitive type "PaletteType":
// an EktPaletteType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPaletteType.h"

class CktPaletteTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPaletteTypeAttribute, EktPaletteType)
};
