// An attribute of the Primitive type "DurationUnit":
// an EktDurationUnit written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktDurationUnit.h"

class CktDurationUnitAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktDurationUnitAttribute, EktDurationUnit)
};
