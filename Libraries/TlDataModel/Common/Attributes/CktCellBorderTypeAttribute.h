// An attribute of the Primitive type "CellBorderType":
// an EktCellBorderType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktCellBorderType.h"

class CktCellBorderTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktCellBorderTypeAttribute, EktCellBorderType)
};
