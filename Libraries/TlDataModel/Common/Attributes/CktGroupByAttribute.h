// An attribute of the Primitive type "GroupBy":
// an EktGroupByType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktGroupByType.h"

class CktGroupByAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktGroupByAttribute, EktGroupByType)
};
