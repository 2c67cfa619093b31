// A person in a role of the document ("Creator", "Author", "Manager", "LastModificator") or
// a reviewer: a name and an e-mail address.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlStringAttribute;

class CktUserProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktUserProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktUserProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktUserProperty();
    ~CktUserProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_userName;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_userEmail;
};
