// A free category text of the document.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

// Needed only as a template argument; the .cpp includes the class.
class CktXmlStringAttribute;

class CktCategoryProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCategoryProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktCategoryProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCategoryProperty();
    ~CktCategoryProperty() override;

    // Only two of the change questions are answered here; the one about defaults caches is left to
    // the base class.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_name;
};
