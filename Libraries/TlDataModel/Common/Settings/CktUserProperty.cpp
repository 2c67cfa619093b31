/*
 * Binds a person's name and e-mail address to two XML attributes; other code reads and writes them
 * directly through the public members.
 */
#include "CktUserProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktUserProperty, ThoughtLoomApplicationNamespaceUri, UserTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktUserProperty, ThoughtLoomApplicationNamespaceUri, UserElementName)

BEGIN_XML_DIRECT_NODES(CktUserProperty)
    XML_DIRECT_NODE(m_userName, ThoughtLoomApplicationNamespaceUri, UserNameAttributeName)
    XML_DIRECT_NODE(m_userEmail, ThoughtLoomApplicationNamespaceUri, UserEmailAttributeName)
END_XML_DIRECT_NODES()

CktUserProperty::CktUserProperty() = default;

CktUserProperty::~CktUserProperty() = default;

// A changed name or address records no undo, yet IsModifyingDocument still marks the document as
// edited.
bool CktUserProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktUserProperty::IsModifyingDocument()
{
    return true;
}
