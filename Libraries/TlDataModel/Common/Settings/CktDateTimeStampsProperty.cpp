/*
 * Binds the printed, created and last-modified times to XML attributes of one element. Nothing
 * here takes the time: the stamps are plain values that other code sets.
 */
#include "CktDateTimeStampsProperty.h"

#include "CktXmlDateTimeAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDateTimeStampsProperty, ThoughtLoomApplicationNamespaceUri, DateTimeStampsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDateTimeStampsProperty, ThoughtLoomApplicationNamespaceUri, DateTimeStampsElementName)

BEGIN_XML_DIRECT_NODES(CktDateTimeStampsProperty)
    XML_DIRECT_NODE(m_printed, ThoughtLoomApplicationNamespaceUri, PrintedAttributeName)
    XML_DIRECT_NODE(m_created, ThoughtLoomApplicationNamespaceUri, CreatedAttributeName)
    XML_DIRECT_NODE(m_lastModified, ThoughtLoomApplicationNamespaceUri, LastModifiedAttributeName)
END_XML_DIRECT_NODES()

CktDateTimeStampsProperty::CktDateTimeStampsProperty() = default;

CktDateTimeStampsProperty::~CktDateTimeStampsProperty() = default;

// Undoing an edit therefore does not put an earlier stamp back.
bool CktDateTimeStampsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Holds for every stamp, so setting the printed time alone also marks the document edited.
bool CktDateTimeStampsProperty::IsModifyingDocument()
{
    return true;
}
