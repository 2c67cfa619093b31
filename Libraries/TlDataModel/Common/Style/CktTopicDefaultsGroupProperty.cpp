/*
 * Holds the style's default text, color, shapes, layout and sub-topic arrangement as typed child
 * elements. The node table ties each member to its element name, and the getters hand out whatever
 * element is present, without creating one. AddMissingDefaultsProperties fills the gaps, so code
 * that needs a complete group has to run it before relying on the getters.
 */
#include "CktTopicDefaultsGroupProperty.h"

#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktColorProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktMapModelContext.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextProperty.h"
#include "CktTopicLayoutProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri, TopicDefaultsGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktTopicDefaultsGroupProperty)
    XML_DIRECT_NODE(m_defaultText, ThoughtLoomApplicationNamespaceUri, DefaultTextElementName)
    XML_DIRECT_NODE(m_defaultColor, ThoughtLoomApplicationNamespaceUri, DefaultColorElementName)
    XML_DIRECT_NODE(m_defaultSubTopicShape, ThoughtLoomApplicationNamespaceUri, DefaultSubTopicShapeElementName)
    XML_DIRECT_NODE(m_defaultLabelFloatingTopicShape, ThoughtLoomApplicationNamespaceUri,
                    DefaultLabelFloatingTopicShapeElementName)
    XML_DIRECT_NODE(m_defaultCalloutFloatingTopicShape, ThoughtLoomApplicationNamespaceUri,
                    DefaultCalloutFloatingTopicShapeElementName)
    XML_DIRECT_NODE(m_defaultTopicLayout, ThoughtLoomApplicationNamespaceUri, DefaultTopicLayoutElementName)
    XML_DIRECT_NODE(m_defaultSubTopicsShape, ThoughtLoomApplicationNamespaceUri, DefaultSubTopicsShapeElementName)
END_XML_DIRECT_NODES()

CktTopicDefaultsGroupProperty::CktTopicDefaultsGroupProperty() = default;

CktTopicDefaultsGroupProperty::~CktTopicDefaultsGroupProperty() = default;

// One class serves groups under several element names, so the answer depends on the name the
// element carries: true for the root topic group, false for the others.
bool CktTopicDefaultsGroupProperty::IsMandatory()
{
    return GetName() == CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(RootTopicDefaultsGroupElementName));
}

namespace CktTopicDefaultsGroupNames {

// The null test protects an element that is already there, along with the values set in it. A new
// one is created with the group's own host and context, so that it belongs where the group does.
template <class TProperty>
void AddIfMissing(CktDefaultsGroupProperty* group, CktXmlDirectElement<TProperty>& member)
{
    if (member.GetTypedElement() == nullptr)
        member.SetTypedElement(TProperty::New(CktMapModelNewNodeContext(group->GetHost(), group->GetContext())));
}

}  // namespace CktTopicDefaultsGroupNames

// A group that holds just text and color keeps those two and gains the other five. A child type
// added to the node table needs a line here too, or its getter can still return null after this
// call.
void CktTopicDefaultsGroupProperty::AddMissingDefaultsProperties()
{
    CktTopicDefaultsGroupNames::AddIfMissing(this, m_defaultText);
    CktTopicDefaultsGroupNames::AddIfMissing(this, m_defaultColor);
    CktTopicDefaultsGroupNames::AddIfMissing(this, m_defaultSubTopicShape);
    CktTopicDefaultsGroupNames::AddIfMissing(this, m_defaultLabelFloatingTopicShape);
    CktTopicDefaultsGroupNames::AddIfMissing(this, m_defaultCalloutFloatingTopicShape);
    CktTopicDefaultsGroupNames::AddIfMissing(this, m_defaultTopicLayout);
    CktTopicDefaultsGroupNames::AddIfMissing(this, m_defaultSubTopicsShape);
}

// Null while the group has no such element, as with the getters below; the constness covers the
// group, not the property returned, which callers can modify.
CktTextProperty* CktTopicDefaultsGroupProperty::GetDefaultTextProperty() const
{
    return m_defaultText.GetTypedElement();
}

CktColorProperty* CktTopicDefaultsGroupProperty::GetDefaultColorProperty() const
{
    return m_defaultColor.GetTypedElement();
}

CktSubTopicShapeProperty* CktTopicDefaultsGroupProperty::GetDefaultSubTopicShapeProperty() const
{
    return m_defaultSubTopicShape.GetTypedElement();
}

CktLabelFloatingTopicShapeProperty* CktTopicDefaultsGroupProperty::GetDefaultLabelFloatingTopicShapeProperty() const
{
    return m_defaultLabelFloatingTopicShape.GetTypedElement();
}

CktCalloutFloatingTopicShapeProperty* CktTopicDefaultsGroupProperty::GetDefaultCalloutFloatingTopicShapeProperty() const
{
    return m_defaultCalloutFloatingTopicShape.GetTypedElement();
}

CktTopicLayoutProperty* CktTopicDefaultsGroupProperty::GetDefaultTopicLayoutProperty() const
{
    return m_defaultTopicLayout.GetTypedElement();
}

CktSubTopicsShapeProperty* CktTopicDefaultsGroupProperty::GetDefaultSubTopicsShapeProperty() const
{
    return m_defaultSubTopicsShape.GetTypedElement();
}
