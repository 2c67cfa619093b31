// "BusinessData": which kind of business data a topic shows, under which business-type URI and
// variation, and the size of its container. Every value is plain: absent or its own.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktBusinessDataType.h"

class CktBusinessDataTypeAttribute;
class CktSizeAttribute;
class CktXmlAnyUriAttribute;
class CktXmlBooleanAttribute;

class CktBusinessDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBusinessDataProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBusinessDataProperty();
    ~CktBusinessDataProperty() override;

    // Edited for several topics at once.
    bool IsMergedInRange() override;

    CktDataModelDirectValueSimple<CString, CktXmlAnyUriAttribute> m_uri;
    CktDataModelDirectValueSimple<CString, CktXmlAnyUriAttribute> m_variationUri;
    CktDataModelDirectValueSimple<EktBusinessDataType, CktBusinessDataTypeAttribute> m_businessDataType;
    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_width;
    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_height;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_resizable;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_readOnly;
};
