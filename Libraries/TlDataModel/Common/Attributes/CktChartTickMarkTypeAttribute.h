// An attribute of the Primitive type "TickMarkType":
// an EktTickMarkType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTickMarkType.h"

class CktChartTickMarkTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktChartTickMarkTypeAttribute, EktTickMarkType)
};
