// An attribute of the Primitive type "CalloutFloatingTopicShape":
// an EktCalloutFloatingTopicShape written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktCalloutFloatingTopicShape.h"

class CktCalloutFloatingTopicShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktCalloutFloatingTopicShapeAttribute,
                                 EktCalloutFloatingTopicShape)
};
