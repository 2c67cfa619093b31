/*
 * Stores the document's category as a single name attribute on its own XML element, and sets how
 * changes to it count.
 */
#include "CktCategoryProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCategoryProperty, ThoughtLoomApplicationNamespaceUri, CategoryTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCategoryProperty, ThoughtLoomApplicationNamespaceUri, CategoryElementName)

BEGIN_XML_DIRECT_NODES(CktCategoryProperty)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
END_XML_DIRECT_NODES()

CktCategoryProperty::CktCategoryProperty() = default;

CktCategoryProperty::~CktCategoryProperty() = default;

// A new category text is not recorded for undo.
bool CktCategoryProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Still an edit: the document counts as changed when the text does.
bool CktCategoryProperty::IsModifyingDocument()
{
    return true;
}
