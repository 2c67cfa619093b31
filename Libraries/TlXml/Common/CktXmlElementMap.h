// An ordered map of every child element of an element by name, those of one name in insertion order.
#pragma once

#include "CRBMultiMap.h"
#include "CktXmlNameElementTraits.h"

class CktXmlContext;
class CktXmlElement;

class CktXmlElementMap : public CRBMultiMap<CktXmlName, CktXmlElement*, CktXmlNameElementTraits> {
public:
    CktXmlElementMap() : CRBMultiMap(10) {}
    // The context of the first node held; null when empty.
    CktXmlContext* GetContext() const;
};
