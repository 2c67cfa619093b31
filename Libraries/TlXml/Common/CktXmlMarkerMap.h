// An ordered map of an element's content-model markers by element name.
#pragma once

#include "CRBMap.h"
#include "CktXmlNameElementTraits.h"

class CktXmlContext;
class CktXmlMarker;

class CktXmlMarkerMap : public CRBMap<CktXmlName, CktXmlMarker*, CktXmlNameElementTraits> {
public:
    CktXmlMarkerMap() : CRBMap(10) {}
    // The context of the first node held; null when empty.
    CktXmlContext* GetContext() const;
};
