// The organisation of the document's creator ("CreatorCompany").
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

// A declaration suffices for the template argument below.
class CktXmlStringAttribute;

class CktCompanyProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCompanyProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktCompanyProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCompanyProperty();
    ~CktCompanyProperty() override;

    // With no override for the defaults caches, the base class's answer applies; the two here
    // cover undo and the edited state.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_name;
};
