// "BusinessDataGroup": the business data of a topic. Each child is made on first request and
// written in binding order whatever order it was made in.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktAttributeBoxBusinessDataProperty;
class CktBusinessDataProperty;
class CktCustomBusinessDataGroupProperty;
class CktTableBusinessDataGroupProperty;
class CktTableBusinessDataProperty;

class CktBusinessDataGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBusinessDataGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBusinessDataGroupProperty();
    ~CktBusinessDataGroupProperty() override;

    CktBusinessDataProperty* GetBusinessDataProperty();
    CktAttributeBoxBusinessDataProperty* GetAttributeBoxBusinessDataProperty();
    CktTableBusinessDataGroupProperty* GetTableBusinessDataGroupProperty();
    CktCustomBusinessDataGroupProperty* GetCustomBusinessDataGroupProperty();
    // The table group's table; both are made when absent.
    CktTableBusinessDataProperty* GetTableBusinessDataProperty();
    // The children that exist, without making any (null when absent): for readers such as the
    // display.
    CktBusinessDataProperty* FindBusinessDataProperty() const;
    CktTableBusinessDataGroupProperty* FindTableBusinessDataGroupProperty() const;
    CktAttributeBoxBusinessDataProperty* FindAttributeBoxBusinessDataProperty() const;

    // Kept even when empty of content.
    virtual bool IsMandatory();
    // Resets the business data (made when absent) and empties the children that exist; makes
    // no other child.
    virtual void Empty();

protected:
    CktXmlDirectElement<CktBusinessDataProperty> m_businessData;
    CktXmlDirectElement<CktAttributeBoxBusinessDataProperty> m_attributeBox;
    CktXmlDirectElement<CktTableBusinessDataGroupProperty> m_tableBusinessDataGroup;
    CktXmlDirectElement<CktCustomBusinessDataGroupProperty> m_customBusinessDataGroup;
};
