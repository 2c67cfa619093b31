// The language of the document, kept as its tag ("en-us"; "neutral" for none). The 16-bit
// language identifier is computed from the tag whenever it is asked for.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlLanguageAttribute;

class CktLanguageProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktLanguageProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktLanguageProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktLanguageProperty();
    ~CktLanguageProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // The stored tag; empty when none was ever given.
    CString GetLanguageCode() const;
    void SetLanguageCode(const CString& code);
    // The identifier of the tag (the lookup ignores case); 0 for a tag the table lacks.
    unsigned short GetLanguage() const;
    // Stores the first tag of the identifier, "neutral" for one the table lacks.
    void SetLanguage(unsigned short id);

    CktDataModelDirectValueSimple<CString, CktXmlLanguageAttribute> m_language;
};
