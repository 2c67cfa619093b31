// An attribute of the Primitive type "HyperlinkSourceHandling":
// an EktHyperlinkSourceHandling written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktHyperlinkSourceHandling.h"

class CktHyperlinkSourceHandlingAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktHyperlinkSourceHandlingAttribute, EktHyperlinkSourceHandling)
};
