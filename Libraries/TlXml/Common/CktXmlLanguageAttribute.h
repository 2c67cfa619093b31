// An attribute of the schema type language: a lower-case language tag, "neutral" when no
// language is set. The class also keeps the table between the tags and 16-bit language
// identifiers (primary language in the low 10 bits, sublanguage in the high 6).
#pragma once

#include "CAtlMap.h"
#include "CString.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlLanguageAttribute : public CktXmlTypedValueAttribute<CString> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlLanguageAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    static const CString LanguageNeutral;  // "neutral"
    // Tag -> identifier, filled on first use.
    static CAtlMap<CString, unsigned short> m_languages;

    CktXmlLanguageAttribute();
    ~CktXmlLanguageAttribute() override;

    // The identifier of a tag in any case; 0 for a tag that is not in the table.
    static unsigned short LangIDFromISO639Code(const CString& tag);
    // The tag of an identifier (of two tags for one identifier, the one entered first);
    // "neutral" for an identifier that is not in the table.
    static CString ISO639CodeFromLangID(unsigned short id);
    // Enters the table's entries.
    static void InitializeLanguages();

    // The value is a CString, "neutral" once created.
    void InitializeValue() override;

    // The text in lower case (whatever the user's locale); an empty text reads "neutral".
    // Tags that are not in the table are kept.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    // An empty value becomes "neutral" first.
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
