/*
 * Holds a URI attribute that serves as the icon's name. New writes it without opening a change,
 * whereas SetFrom brackets the write with BeforeModified and AfterModified.
 */
#include "CktCustomControlStripIcon.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomControlStripIcon, ThoughtLoomApplicationNamespaceUri, CustomControlStripIconTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomControlStripIcon)
    XML_DIRECT_NODE(m_uri, ThoughtLoomApplicationNamespaceUri, UriAttributeName)
END_XML_DIRECT_NODES()

CktCustomControlStripIcon::CktCustomControlStripIcon() : CktDataModelValuePropertyChildElement(this) {}

CktCustomControlStripIcon::~CktCustomControlStripIcon() = default;

CktCustomControlStripIcon* CktCustomControlStripIcon::New(CktXmlContext* context, const CString& name)
{
    CktCustomControlStripIcon* icon = New(context);
    icon->m_uri.SetValue(name);
    return icon;
}

// The other icon must not be null. If its URI is unset, GetName gives an empty string, and that is
// what is stored.
void CktCustomControlStripIcon::SetFrom(CktCustomControlStripIcon* other)
{
    BeforeModified();
    m_uri.SetValue(other->GetName());
    AfterModified();
}
