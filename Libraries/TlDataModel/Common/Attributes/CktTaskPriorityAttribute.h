// An attribute of the Primitive type "TaskPriority":
// an EktTaskPriority written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTaskPriority.h"

class CktTaskPriorityAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTaskPriorityAttribute, EktTaskPriority)
};
