// An element whose only content is a typed value of a simple schema type. The value is
// carried by one typed characters node; without it the element is null (xsi:nil).
#pragma once

#include "CktXmlTypedElement.h"
#include "CktXmlTypedSimpleElementInternal.h"

class CktXmlTypedCharacters;

class CktXmlTypedSimpleElement : public CktXmlTypedElement, public CktXmlTypedSimpleElementInternal {
    DECLARE_RUNTIME_CLASS(CktXmlTypedSimpleElement)
public:
    CktXmlTypedSimpleElement();
    ~CktXmlTypedSimpleElement() override;

    // Sets the value to the class's null value.
    virtual void ReadNull() = 0;
    // The text conversions of the value; they leave the null state alone.
    virtual void ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context) = 0;
    virtual const char16_t* WriteCharacters(CktXmlNodeWritingContext* context) = 0;

    // CktXmlTypedSimpleElementInternal: a null source makes this element null; otherwise the
    // value is copied through text (classes with a value member copy it directly).
    void Copy(CktXmlTypedSimpleElement* source) override;

    bool IsNull() const { return m_pCharacters == nullptr; }
    // True: the characters node goes and the value becomes the null value. False: a characters
    // node is added when there is none; the value is kept.
    void SetNull(bool null);

    CktXmlTypedCharacters* GetCharacters() const { return m_pCharacters; }

    bool CreatesRequiredNodes() const override;
    // A new characters node owned by this element, not yet in the child list; one made
    // before is deleted.
    CktXmlCharacters* CreateCharacters() override;

protected:
    void OnAfterInitialize() override;
    void OnBeforeDelete() override;
    uint32_t GetNodeTypeFlags() const override;

private:
    void DeleteCharacters();

    CktXmlTypedCharacters* m_pCharacters = nullptr;
};
