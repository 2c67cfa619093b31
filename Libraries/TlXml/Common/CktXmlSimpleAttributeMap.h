// The attributes of an element start of the simple reader and writer: name -> value text.
#pragma once

#include "CAtlMap.h"
#include "CString.h"
#include "CktXmlNameElementTraits.h"

class CktXmlSimpleAttributeMap : public CAtlMap<CktXmlName, CString, CktXmlNameElementTraits> {
public:
    CktXmlSimpleAttributeMap() : CAtlMap(17, 0.75f, 0.25f, 2.25f, 10) {}
};
