// An attribute of the Primitive type "SubTopicsVerticalGrowthDirection":
// an EktSubTopicsVerticalGrowthDirection written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsVerticalGrowthDirection.h"

class CktSubTopicsVerticalGrowthDirectionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsVerticalGrowthDirectionAttribute,
                                 EktSubTopicsVerticalGrowthDirection)
};
