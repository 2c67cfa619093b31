/*
 * Represents one named choice of a list format. New builds it quietly for CktListFormat to attach,
 * while SetOptionName renames it as a change of the enclosing value property.
 */
#include "CktListOption.h"

#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktListOption, ThoughtLoomApplicationNamespaceUri, ListOptionTypeName)

BEGIN_XML_DIRECT_NODES(CktListOption)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
END_XML_DIRECT_NODES()

CktListOption::CktListOption() : CktDataModelValuePropertyChildElement(this) {}

CktListOption::~CktListOption() = default;

CktListOption* CktListOption::New(CktXmlContext* context, const CString& name)
{
    CktListOption* option = New(context);
    // Sets the attribute directly instead of through SetOptionName, because there is no enclosing
    // property to notify yet.
    option->m_name.SetValue(name);
    return option;
}

void CktListOption::SetOptionName(const CString& name)
{
    TlTableElementChange::Set(*this, m_name, name);
}
