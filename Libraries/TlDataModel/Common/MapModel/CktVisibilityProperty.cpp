/*
 * Ties three Boolean members to the attributes of one visibility element and gives fixed answers
 * to two questions put to every such property. Both answers ignore the stored values, so they hold
 * even while no flag is set.
 */
#include "CktVisibilityProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktVisibilityProperty, ThoughtLoomApplicationNamespaceUri, VisibilityTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktVisibilityProperty, ThoughtLoomApplicationNamespaceUri, VisibilityElementName)

BEGIN_XML_DIRECT_NODES(CktVisibilityProperty)
    XML_DIRECT_NODE(m_condensed, ThoughtLoomApplicationNamespaceUri, CondensedAttributeName)
    XML_DIRECT_NODE(m_faded, ThoughtLoomApplicationNamespaceUri, FadedAttributeName)
    XML_DIRECT_NODE(m_hidden, ThoughtLoomApplicationNamespaceUri, HiddenAttributeName)
END_XML_DIRECT_NODES()

CktVisibilityProperty::CktVisibilityProperty() = default;

CktVisibilityProperty::~CktVisibilityProperty() = default;

bool CktVisibilityProperty::IsMergedInRange()
{
    return true;
}

// A constant, so it gives the same answer whichever of the three flags changes.
bool CktVisibilityProperty::IsModifyingNonEditableDocument()
{
    return true;
}
