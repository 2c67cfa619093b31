// An attribute of the Primitive type "LineDashStyle":
// an EktLineDashStyle written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktLineDashStyle.h"

class CktLineDashStyleAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktLineDashStyleAttribute, EktLineDashStyle)
};
