// An attribute of the Primitive type "StructureGrowthDirection":
// an EktStructureGrowthDirection written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktStructureGrowthDirection.h"

class CktStructureGrowthDirectionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktStructureGrowthDirectionAttribute, EktStructureGrowthDirection)
};
