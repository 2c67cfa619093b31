/*
 * Maps the one flag that says whether a linked file opens by default, and routes its setter
 * through the shared change helper so that the enclosing value property takes part.
 */
#include "CktFileLinkFormat.h"

#include "CktTableElementChange.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktFileLinkFormat, ThoughtLoomApplicationNamespaceUri, FileLinkFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktFileLinkFormat)
    XML_DIRECT_NODE(m_openfileDefault, ThoughtLoomApplicationNamespaceUri, OpenfileDefaultAttributeName)
END_XML_DIRECT_NODES()

CktFileLinkFormat::CktFileLinkFormat() : CktDataModelValuePropertyChildElement(this) {}

CktFileLinkFormat::~CktFileLinkFormat() = default;

void CktFileLinkFormat::SetOpenfileDefault(bool openfileDefault)
{
    // The helper needs the element itself, not just the attribute, to reach the property that
    // encloses it.
    TlTableElementChange::Set(*this, m_openfileDefault, openfileDefault);
}
