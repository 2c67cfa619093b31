/*
 * Holds the default line style and default shape of boundaries as child elements.
 * AddMissingDefaultsProperties creates whichever is absent, and the getters only hand out what is
 * there. They never create, so they return null for a child that was neither read nor added.
 */
#include "CktBoundaryDefaultsGroupProperty.h"

#include "CktBoundaryShapeProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBoundaryDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri, BoundaryDefaultsGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktBoundaryDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri, BoundaryDefaultsGroupElementName)

BEGIN_XML_DIRECT_NODES(CktBoundaryDefaultsGroupProperty)
    XML_DIRECT_NODE(m_defaultLineStyle, ThoughtLoomApplicationNamespaceUri, DefaultLineStyleElementName)
    XML_DIRECT_NODE(m_defaultBoundaryShape, ThoughtLoomApplicationNamespaceUri, DefaultBoundaryShapeElementName)
END_XML_DIRECT_NODES()

CktBoundaryDefaultsGroupProperty::CktBoundaryDefaultsGroupProperty() = default;

CktBoundaryDefaultsGroupProperty::~CktBoundaryDefaultsGroupProperty() = default;

// A default that already exists is left untouched, so calling this again changes nothing. If the
// line style was read and the shape was not, only the shape is made.
void CktBoundaryDefaultsGroupProperty::AddMissingDefaultsProperties()
{
    // Both new children are made in this group's own host context.
    CktXmlContext* context = CktMapModelNewNodeContext(GetHost(), GetContext());
    if (m_defaultLineStyle.GetTypedElement() == nullptr)
        m_defaultLineStyle.SetTypedElement(CktLineStyleProperty::New(context));
    if (m_defaultBoundaryShape.GetTypedElement() == nullptr)
        m_defaultBoundaryShape.SetTypedElement(CktBoundaryShapeProperty::New(context));
}

CktLineStyleProperty* CktBoundaryDefaultsGroupProperty::GetDefaultLineStyleProperty() const
{
    return m_defaultLineStyle.GetTypedElement();
}

CktBoundaryShapeProperty* CktBoundaryDefaultsGroupProperty::GetDefaultBoundaryShapeProperty() const
{
    return m_defaultBoundaryShape.GetTypedElement();
}
