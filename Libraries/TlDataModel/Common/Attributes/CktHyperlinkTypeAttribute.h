// An attribute of the Primitive type "HyperlinkType":
// an EktHyperlinkType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktHyperlinkType.h"

class CktHyperlinkTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktHyperlinkTypeAttribute, EktHyperlinkType)
};
