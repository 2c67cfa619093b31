// An ordered map of the qualified names of a type's declared attributes by local-name text.
#pragma once

#include "CRBMap.h"
#include "CString.h"
#include "CktXmlName.h"

class CktXmlAttributeNameMap : public CRBMap<CString, CktXmlName> {
public:
    CktXmlAttributeNameMap() : CRBMap(10) {}
};
