// An attribute of the Primitive type "SubTopicsGrowth":
// an EktSubTopicsGrowth written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsGrowth.h"

class CktSubTopicsGrowthAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsGrowthAttribute, EktSubTopicsGrowth)
};
