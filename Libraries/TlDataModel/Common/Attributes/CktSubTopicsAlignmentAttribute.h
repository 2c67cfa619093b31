// An attribute of the Primitive type "SubTopicsAlignment":
// an EktSubTopicsAlignment written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsAlignment.h"

class CktSubTopicsAlignmentAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsAlignmentAttribute, EktSubTopicsAlignment)
};
