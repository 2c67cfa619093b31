// An attribute of the Primitive type "CustomFormatOption":
// an EktCustomFormatOption written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktCustomFormatOption.h"

class CktCustomFormatOptionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktCustomFormatOptionAttribute, EktCustomFormatOption)
};
