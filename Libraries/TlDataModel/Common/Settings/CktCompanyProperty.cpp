/*
 * Stores the name of the creator's organisation as one attribute of its own XML element, with the
 * change behaviour the category text has.
 */
#include "CktCompanyProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCompanyProperty, ThoughtLoomApplicationNamespaceUri, CompanyTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCompanyProperty, ThoughtLoomApplicationNamespaceUri, CompanyElementName)

BEGIN_XML_DIRECT_NODES(CktCompanyProperty)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
END_XML_DIRECT_NODES()

CktCompanyProperty::CktCompanyProperty() = default;

CktCompanyProperty::~CktCompanyProperty() = default;

// Undo does not bring back a former name.
bool CktCompanyProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Makes a changed name count as an unsaved edit.
bool CktCompanyProperty::IsModifyingDocument()
{
    return true;
}
