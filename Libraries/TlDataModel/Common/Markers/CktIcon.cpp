/*
 * Gives the icon classes their shared access to the host, found through the XML context, and
 * clears the list place on deletion.
 */
#include "CktIcon.h"

#include "CktDataModelHost.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktIcon, ThoughtLoomApplicationNamespaceUri, IconTypeName)

CktIcon::CktIcon() = default;

CktIcon::~CktIcon() = default;

CktDataModelHost* CktIcon::GetHost() const
{
    return CktDataModelHost::FromContext(GetContext());
}

void CktIcon::OnBeforeDelete()
{
    CktXmlTypedComplexElement::OnBeforeDelete();
    m_arrayIndex = 0;
}
