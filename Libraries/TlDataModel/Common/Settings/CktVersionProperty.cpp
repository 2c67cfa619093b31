/*
 * Binds the two version numbers to XML attributes; the counting itself is done by the code that
 * uses the public members.
 */
#include "CktVersionProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktVersionProperty, ThoughtLoomApplicationNamespaceUri, VersionTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktVersionProperty, ThoughtLoomApplicationNamespaceUri, VersionElementName)

BEGIN_XML_DIRECT_NODES(CktVersionProperty)
    XML_DIRECT_NODE(m_major, ThoughtLoomApplicationNamespaceUri, MajorAttributeName)
    XML_DIRECT_NODE(m_minor, ThoughtLoomApplicationNamespaceUri, MinorAttributeName)
END_XML_DIRECT_NODES()

CktVersionProperty::CktVersionProperty() = default;

CktVersionProperty::~CktVersionProperty() = default;

// Undo doesn't take a version number back, though changing one marks the document as edited.
bool CktVersionProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktVersionProperty::IsModifyingDocument()
{
    return true;
}
