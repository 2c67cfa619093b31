// "CustomProperty": one custom property of an attribute box: its display name, the URI it is
// found by, two flags and its typed value.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktAttributeValue;
class CktXmlAnyUriAttribute;
class CktXmlBooleanAttribute;
class CktXmlStringAttribute;

class CktAttribute : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktAttribute, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAttribute();
    ~CktAttribute() override;

    // A new custom property with the URI.
    static CktAttribute* New(CktXmlContext* context, const CString& uri);

    // The value, made when absent.
    CktAttributeValue* GetAttributeValue();
    bool HasAttributeValue() const;
    // The value when present, without making it.
    CktAttributeValue* FindAttributeValue() const;

    void SetAttributeName(const CString& name);
    void SetAttributeUri(const CString& uri);
    void SetBasic(bool basic);
    void SetReadOnly(bool readOnly);
    // Becomes a copy of the other (its value copied deep, each attribute present as the
    // other's); reports no change.
    void SetFrom(CktAttribute* other);

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_customPropertyName;
    CktXmlDirectAttribute<CString, CktXmlAnyUriAttribute> m_customPropertyUri;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_basic;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_readOnly;

protected:
    CktXmlDirectElement<CktAttributeValue> m_customPropertyValue;
};
