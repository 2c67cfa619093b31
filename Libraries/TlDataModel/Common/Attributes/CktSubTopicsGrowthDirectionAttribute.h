// An attribute of the Primitive type "SubTopicsGrowthDirection":
// an EktSubTopicsGrowthDirection written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsGrowthDirection.h"

class CktSubTopicsGrowthDirectionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsGrowthDirectionAttribute, EktSubTopicsGrowthDirection)
};
