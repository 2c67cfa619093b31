/*
 * Maps the one attribute that says how a custom value is edited, and routes its setter through the
 * shared change helper so that the enclosing value property takes part in the change.
 */
#include "CktCustomFormat.h"

#include "CktCustomFormatOptionAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomFormat, ThoughtLoomApplicationNamespaceUri, CustomFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomFormat)
    XML_DIRECT_NODE(m_customFormatOption, ThoughtLoomApplicationNamespaceUri, CustomFormatOptionAttributeName)
END_XML_DIRECT_NODES()

CktCustomFormat::CktCustomFormat() : CktDataModelValuePropertyChildElement(this) {}

CktCustomFormat::~CktCustomFormat() = default;

void CktCustomFormat::SetOption(EktCustomFormatOption option)
{
    // Writing m_customFormatOption directly would go past this helper, which is given the element
    // as well as the attribute.
    TlTableElementChange::Set(*this, m_customFormatOption, option);
}
