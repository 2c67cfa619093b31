/*
 * Stores the language tag in an XML attribute and converts to and from the numeric identifier
 * through the tables of CktXmlLanguageAttribute. Only the tag is state, so the two forms cannot
 * drift apart.
 */
#include "CktLanguageProperty.h"

#include "CktXmlLanguageAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktLanguageProperty, ThoughtLoomApplicationNamespaceUri, LanguageTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktLanguageProperty, ThoughtLoomApplicationNamespaceUri, LanguageElementName)

BEGIN_XML_DIRECT_NODES(CktLanguageProperty)
    XML_DIRECT_NODE(m_language, ThoughtLoomApplicationNamespaceUri, LanguageAttributeName)
END_XML_DIRECT_NODES()

CktLanguageProperty::CktLanguageProperty() = default;

CktLanguageProperty::~CktLanguageProperty() = default;

bool CktLanguageProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktLanguageProperty::IsModifyingDocument()
{
    return true;
}

CString CktLanguageProperty::GetLanguageCode() const
{
    return m_language.GetValue();
}

// No table lookup happens here; a tag the table lacks shows up only later, as 0 from GetLanguage.
void CktLanguageProperty::SetLanguageCode(const CString& code)
{
    m_language.SetValue(code);
}

unsigned short CktLanguageProperty::GetLanguage() const
{
    return CktXmlLanguageAttribute::LangIDFromISO639Code(m_language.GetValue());
}

// Goes through the tag, so setting the identifier just read can replace the stored tag by another
// one with the same identifier.
void CktLanguageProperty::SetLanguage(unsigned short id)
{
    m_language.SetValue(CktXmlLanguageAttribute::ISO639CodeFromLangID(id));
}
