// "Name": the name of a marker, a marker set or a legend list.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlStringAttribute;

class CktNameProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNameProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNameProperty();
    ~CktNameProperty() override;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_name;
};
