// "Bookmark": a name under which a topic can be found (the host's bookmark lookups).
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlNCNameAttribute.h"

class CktBookmarkProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBookmarkProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBookmarkProperty();
    ~CktBookmarkProperty() override;

    // The bookmark name; null when the topic has none.
    CktDataModelDirectValueSimple<CString, CktXmlNCNameAttribute> m_name;
};
