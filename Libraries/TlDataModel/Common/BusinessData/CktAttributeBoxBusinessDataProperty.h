// "CustomPropertiesBusinessData": the attribute box of a topic, a tree of custom-property
// groups under one root group. Every change inside the tree is a change of the box; between
// BeforeModified and AfterModified (which nest) all of them are one change.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktValuePropertyChangeBracket.h"
#include "CktXmlDirectElement.h"

class CktAttributeGroup;
class CktSizeAttribute;
class CktXmlBooleanAttribute;

class CktAttributeBoxBusinessDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAttributeBoxBusinessDataProperty, CktDataModelValueProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktAttributeBoxBusinessDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAttributeBoxBusinessDataProperty();
    ~CktAttributeBoxBusinessDataProperty() override;

    // The root group, made when absent.
    CktAttributeGroup* GetAttributeGroup();
    bool HasAttributeGroup() const;
    // The root group when present, without making it.
    CktAttributeGroup* FindAttributeGroup() const;

    void BeforeModified() { m_changeBracket.Open(); }
    void AfterModified() { m_changeBracket.Close(); }

    // One change: the other box's values and a copy of its tree.
    void SetFrom(CktDataModelValueProperty* other) override;
    // One change: the values go and the tree with them.
    void Empty();

    // CktDataModelValuePropertyInternal: muted inside a bracket.
    void BeforeValuePropertyModified() override;
    void AfterValuePropertyModified() override;

    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_customPropertyNameWidth;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_shortForm;

protected:
    void OnBeforeDelete() override;

    CktXmlDirectElement<CktAttributeGroup> m_attributeGroup;

private:
    void DeleteAttributeGroup();

    CktValuePropertyChangeBracket m_changeBracket{this};
};
