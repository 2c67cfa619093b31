// An attribute of the Primitive type "SubTopicsVerticalAlignment":
// an EktSubTopicsVerticalAlignment written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsVerticalAlignment.h"

class CktSubTopicsVerticalAlignmentAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsVerticalAlignmentAttribute,
                                 EktSubTopicsVerticalAlignment)
};
