// An ordered map of the attributes of an element, ordered by the name traits.
#pragma once

#include "CRBMap.h"
#include "CktXmlNameElementTraits.h"

class CktXmlContext;
class CktXmlAttribute;

class CktXmlAttributeMap : public CRBMap<CktXmlName, CktXmlAttribute*, CktXmlNameElementTraits> {
public:
    CktXmlAttributeMap() : CRBMap(10) {}
    // The context of the first node held; null when empty.
    CktXmlContext* GetContext() const;
};
