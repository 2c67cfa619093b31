// The character node of a typed simple element: it stores no text and forwards its
// conversions to the element that owns it.
#pragma once

#include "CktXmlCharacters.h"

class CktXmlTypedSimpleElement;

class CktXmlTypedCharacters : public CktXmlCharacters {
    DECLARE_CREATABLE_CLASS(CktXmlTypedCharacters)
public:
    CktXmlTypedCharacters();
    explicit CktXmlTypedCharacters(CktXmlTypedSimpleElement* owner);
    ~CktXmlTypedCharacters() override;

    CktXmlTypedSimpleElement* GetOwner() const { return m_pOwner; }

    void ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteCharacters(CktXmlNodeWritingContext* context) override;

    // A copy appended to a typed simple element, which takes the owner's value.
    CktXmlCharacters* Clone(CktXmlElement* element) override;

protected:
    uint32_t GetNodeTypeFlags() const override;

private:
    CktXmlTypedSimpleElement* m_pOwner = nullptr;
};
