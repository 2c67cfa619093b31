// "RelationshipDefaultsGroup": the defaults of relationships, among them one connection style
// per end (array index 0 the first end, 1 the second). Mandatory.
#pragma once

#include "CktDefaultsGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"

class CktColorProperty;
class CktConnectionStyleProperty;
class CktLineStyleProperty;
class CktRelationshipLineShapeProperty;

class CktRelationshipDefaultsGroupProperty : public CktDefaultsGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktRelationshipDefaultsGroupProperty, CktDefaultsGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktRelationshipDefaultsGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktRelationshipDefaultsGroupProperty();
    ~CktRelationshipDefaultsGroupProperty() override;

    // The children, or null; none is made here.
    CktColorProperty* GetDefaultColorProperty() const;
    CktLineStyleProperty* GetDefaultLineStyleProperty() const;
    CktConnectionStyleProperty* GetDefaultFirstConnectionStyleProperty() const;
    CktConnectionStyleProperty* GetDefaultSecondConnectionStyleProperty() const;
    CktRelationshipLineShapeProperty* GetDefaultRelationshipLineShapeProperty() const;

protected:
    void AddMissingDefaultsProperties() override;

    CktXmlDirectElement<CktColorProperty> m_defaultColor;
    CktXmlDirectElement<CktLineStyleProperty> m_defaultLineStyle;
    CktXmlDirectElementArray<CktConnectionStyleProperty> m_defaultConnectionStyles;
    CktXmlDirectElement<CktRelationshipLineShapeProperty> m_defaultRelationshipLineShape;
};
