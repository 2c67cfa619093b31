/*
 * Binds the path value to its XML attribute and declares its changes neither undoable nor a
 * modification of the document.
 */
#include "CktDocumentPathProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDocumentPathProperty, ThoughtLoomApplicationNamespaceUri, DocumentPathTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDocumentPathProperty, ThoughtLoomApplicationNamespaceUri, DocumentPathElementName)

BEGIN_XML_DIRECT_NODES(CktDocumentPathProperty)
    XML_DIRECT_NODE(m_documentPath, ThoughtLoomApplicationNamespaceUri, DocumentPathAttributeName)
END_XML_DIRECT_NODES()

CktDocumentPathProperty::CktDocumentPathProperty() = default;

CktDocumentPathProperty::~CktDocumentPathProperty() = default;

bool CktDocumentPathProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// With true here, the save that records the path would itself mark the document as edited again.
bool CktDocumentPathProperty::IsModifyingDocument()
{
    return false;
}
