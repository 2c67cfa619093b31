// An ordered map of the attribute declarations of a type by attribute name.
#pragma once

#include "CRBMap.h"
#include "CktXmlNameElementTraits.h"

class CktXmlAttributeMarker;

class CktXmlAttributeMarkerMap : public CRBMap<CktXmlName, CktXmlAttributeMarker*, CktXmlNameElementTraits> {
public:
    CktXmlAttributeMarkerMap() : CRBMap(10) {}
};
