/*
 * Binds one boolean attribute to a value property and gives two fixed answers about how edits
 * treat that property.
 */
#include "CktCollapsedProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCollapsedProperty, ThoughtLoomApplicationNamespaceUri, CollapsedTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCollapsedProperty, ThoughtLoomApplicationNamespaceUri, CollapsedElementName)

BEGIN_XML_DIRECT_NODES(CktCollapsedProperty)
    XML_DIRECT_NODE(m_collapsed, ThoughtLoomApplicationNamespaceUri, CollapsedAttributeName)
END_XML_DIRECT_NODES()

CktCollapsedProperty::CktCollapsedProperty() = default;

CktCollapsedProperty::~CktCollapsedProperty() = default;

bool CktCollapsedProperty::IsMergedInRange()
{
    return true;
}

// The answer does not depend on m_collapsed, so folding and unfolding are treated alike.
bool CktCollapsedProperty::IsModifyingNonEditableDocument()
{
    return true;
}
