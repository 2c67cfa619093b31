// Character data in a child list, kept as text.
#pragma once

#include "CString.h"
#include "CktXmlCharactersInternal.h"
#include "CktXmlNode.h"

class CktXmlCharacters : public CktXmlNode, public CktXmlCharactersInternal {
    DECLARE_CREATABLE_CLASS(CktXmlCharacters)
public:
    CktXmlCharacters();
    explicit CktXmlCharacters(CktXmlContext* context);
    ~CktXmlCharacters() override;

    virtual void ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context);
    virtual const char16_t* WriteCharacters(CktXmlNodeWritingContext* context);

    // CktXmlCharactersInternal: a copy appended to the element's content.
    CktXmlCharacters* Clone(CktXmlElement* element) override;

protected:
    void OnBeforeDelete() override;
    uint32_t GetNodeTypeFlags() const override;

private:
    CString m_text;
};
